#include "sampling/samplechunk.h"

#include <algorithm>

#include "runtime/errors.h"
#include "runtime/fpenv.h"
#include "sampling/runcancel.h"

namespace zentorak {
namespace {

void foldRange(const double* ys, std::size_t n, ChunkOutcome& outcome) {
    double low = outcome.low;
    double high = outcome.high;
    for (std::size_t i = 0; i < n; ++i) {
        if (ys[i] < low) low = ys[i];
        if (ys[i] > high) high = ys[i];
    }
    outcome.low = low;
    outcome.high = high;
}

}  // namespace

ChunkOutcome evaluateChunk(CompiledFormula& formula, const SampleGrid& grid, std::int64_t first,
                           std::size_t n, bool radian, double* xs, double* ys) {
    ChunkOutcome outcome;
    try {
        // An X that overflows ends the stretch before it: its sample fails once the samples
        // before it are done.
        Fault xFault = Fault::None;
        std::size_t xCount = 0;
        for (; xCount < n; ++xCount) {
            xs[xCount] = storeDouble(
                static_cast<extended>(first + static_cast<std::int64_t>(xCount)) * grid.step +
                    grid.xmin,
                xFault);
            if (xFault != Fault::None) break;
        }
        outcome.good = formula.evaluateBlock(xs, ys, xCount, radian);
        foldRange(ys, outcome.good, outcome);
        if (outcome.good < xCount) formula.raiseFailure();
        if (xFault != Fault::None) raiseFault(xFault);
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    return outcome;
}

namespace {

// The rest of keeping a stretch once its good points are in the list: a bar step for each, the
// range widened by them, and the failure's own step before it is raised.
void keepKept(const ChunkOutcome& outcome, double firstValue, bool startsRange, ProgressBar& bar,
              PlotState& state) {
    bar.stepEach(static_cast<std::int32_t>(outcome.good));  // a chunk is far below 2^31 samples
    if (outcome.good > 0) {
        if (startsRange) state.ymin = state.ymax = firstValue;
        if (outcome.low < state.ymin) state.ymin = outcome.low;
        if (outcome.high > state.ymax) state.ymax = outcome.high;
    }
    if (outcome.failure) {
        bar.stepBy(1);
        std::rethrow_exception(outcome.failure);
    }
}

}  // namespace

void keepChunk(const ChunkOutcome& outcome, const double* xs, const double* ys, bool startsRange,
               ProgressBar& bar, PlotState& state, lista& points) {
    if (bar.stopRequested()) throw RunCancelled();
    const std::size_t added = points.AddAll(xs, ys, outcome.good);
    if (added < outcome.good) {
        // The sample whose node could not be had took its bar step and widened the range first.
        for (std::size_t i = 0; i <= added; ++i) {
            bar.stepBy(1);
            if (i == 0 && startsRange) state.ymin = state.ymax = ys[0];
            widenRange(state, ys[i]);
        }
        throw OutOfMemoryError();
    }
    keepKept(outcome, outcome.good > 0 ? ys[0] : 0.0, startsRange, bar, state);
}

void keepWrittenChunk(const ChunkOutcome& outcome, TLelem* first, bool startsRange,
                      ProgressBar& bar, PlotState& state, lista& points) {
    if (bar.stopRequested()) throw RunCancelled();
    points.keepWritten(first, outcome.good);
    keepKept(outcome, outcome.good > 0 ? first->item.y : 0.0, startsRange, bar, state);
}

void widenRange(PlotState& state, double value) {
    if (value < state.ymin) state.ymin = value;
    if (value > state.ymax) state.ymax = value;
}

}  // namespace zentorak
