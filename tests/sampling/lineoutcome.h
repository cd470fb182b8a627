#pragma once
// Everything that sampling one line leaves behind, to compare two ways of sampling it: the
// points to the bit, the error, the progress bar and the value range.

#include <bit>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "fakeform.h"

namespace zentorak::testing {

struct LineOutcome {
    std::vector<std::uint64_t> bits;  // x and y of every point, in order
    std::string error;
    std::int32_t barPosition = 0;
    std::int64_t barSteps = 0;
    double ymin = 0, ymax = 0;

    bool operator==(const LineOutcome&) const = default;
};

// Samples with sample(line, radian, grid, bar, state, startsRange), any of the line samplers.
template <class Sample>
LineOutcome sampleWith(Sample sample, const std::string& line, bool radian, const SampleGrid& grid,
                       bool startsRange) {
    TFakeBar bar;
    bar.setPosition(7);  // a run steps on from where an earlier one left the bar
    PlotState state;
    state.ymin = -3;
    state.ymax = 4;
    LineOutcome out;
    try {
        std::unique_ptr<lista> points = sample(line, radian, grid, bar, state, startsRange);
        tpont p{};
        for (points->First(); points->current != nullptr; points->Next()) {
            points->Current(p);
            out.bits.push_back(std::bit_cast<std::uint64_t>(p.x));
            out.bits.push_back(std::bit_cast<std::uint64_t>(p.y));
        }
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    out.barPosition = bar.position();
    out.barSteps = bar.steps();
    out.ymin = state.ymin;
    out.ymax = state.ymax;
    return out;
}

}  // namespace zentorak::testing
