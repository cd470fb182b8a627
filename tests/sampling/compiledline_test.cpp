// The compiled sampling of a line against the definition, which scans, converts and evaluates
// every sample anew: the same points to the bit, the same error at the same sample, the same
// progress-bar position and the same value range.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "fakeform.h"

namespace zentorak {
namespace {

using testing::TFakeBar;

struct LineOutcome {
    std::vector<std::uint64_t> bits;  // x and y of every point, in order
    std::string error;
    std::int32_t barPosition = 0;
    std::int64_t barSteps = 0;
    double ymin = 0, ymax = 0;

    bool operator==(const LineOutcome&) const = default;
};

using SampleFn = decltype(&sampleLine);

LineOutcome sampleWith(SampleFn sample, const std::string& line, bool radian,
                       const SampleGrid& grid, bool startsRange) {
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

TEST(CompiledSampling, MatchesSamplingEverySampleAnew) {
    const char* const formulas[] = {
        "x",
        "sin(x)*cos(x)/(1+x^2)",
        "sqrt(abs(x))*ln(abs(x)+1)",
        "(x+1)*(x-1)*(x+2)*(x-2)/10",
        "x^2-3*x+1",
        "ln(x)",
        "ln(40-x)",
        "ctg(x)",
        "ch(x*10)",
        "10^(x*4)",
        "(0-2)^x",
        "1/x",
        "(x)",
        "2(3)",
        "2(x+1)",
        "ln(x)(x)",
        "(x+1",
        "x)",
        "2*-3",
        "()",
        "ln(x)*-3",
        "sinh(x)",
        "",
        "2x",
        "5",
    };
    const SampleGrid grids[] = {
        {-100, 0.02, 10000},  // the default run
        {-1, 1, 2},           {-100, 200, 1},
        {0.5, 0.1, 700},       // a block and a half, ending past 40
        {-2, 0.002, 2000},     // passes X = 0, where ctg and ln fail
        {1.7e308, 1e306, 20},  // X itself overflows at the tenth sample
    };
    for (const SampleGrid& grid : grids) {
        for (const char* line : formulas) {
            for (bool radian : {false, true}) {
                for (bool startsRange : {false, true}) {
                    const LineOutcome expected =
                        sampleWith(&sampleLine, line, radian, grid, startsRange);
                    const LineOutcome got =
                        sampleWith(&sampleLineCompiled, line, radian, grid, startsRange);
                    ASSERT_EQ(got, expected)
                        << line << " grid " << grid.xmin << " + k*" << grid.step
                        << ", k<=" << grid.count << (radian ? " radian" : " degrees") << ": "
                        << got.error << " / " << expected.error << ", bar " << got.barPosition
                        << " / " << expected.barPosition << ", points " << got.bits.size() << " / "
                        << expected.bits.size();
                }
            }
        }
    }
}

}  // namespace
}  // namespace zentorak
