#pragma once
// One stretch of a line's samples, in two halves that may run on different threads: evaluating
// the samples, and keeping them (the bar, the value range, the point list) in sample order.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>

#include "engine/compiled.h"
#include "sampling/samplerun.h"

namespace zentorak {

// What evaluating a stretch gave: its first `good` samples, and the error of the sample after
// them when one failed (null when all succeeded). low and high fold the good values in sample
// order from +infinity and -infinity with widenRange's strict comparisons: each is the first of
// its extreme values (of -0 and +0 the earlier, a value that is not a number never), so that
// widening a range by the two widens it as widening it by every value would.
struct ChunkOutcome {
    std::size_t good = 0;
    std::exception_ptr failure;
    double low = HUGE_VAL;
    double high = -HUGE_VAL;
};

// Evaluates samples first .. first + n - 1 of the grid (k as in sampleX) into xs and ys, and
// stops at the first failing sample: an X that overflows, or an error of the formula.
ChunkOutcome evaluateChunk(CompiledFormula& formula, const SampleGrid& grid, std::int64_t first,
                           std::size_t n, bool radian, double* xs, double* ys);

// Keeps the good samples of a stretch as the one-thread run does: a bar step and a point for
// each, and the value range widened by them; the first sample of the run starts the range when
// startsRange. Then a failure takes its own bar step and is raised. A bar that asks the run to
// stop ends it here, before the stretch is kept, with RunCancelled.
void keepChunk(const ChunkOutcome& outcome, const double* xs, const double* ys, bool startsRange,
               ProgressBar& bar, PlotState& state, lista& points);

// keepChunk for a stretch whose good points are written already, as nodes from first in the
// list's placed run (lista::placeRun): no memory is asked for.
void keepWrittenChunk(const ChunkOutcome& outcome, TLelem* first, bool startsRange,
                      ProgressBar& bar, PlotState& state, lista& points);

// Widens state's value range by value.
void widenRange(PlotState& state, double value);

}  // namespace zentorak
