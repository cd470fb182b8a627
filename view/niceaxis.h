#pragma once
// Readable axis labels: round values (1, 2 or 5 times a power of ten) and texts with just the
// digits their spacing needs. No Qt here.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "runtime/fpenv.h"

namespace zentorak {

// The labels of one axis over [lo, hi]: the multiples of step that lie in the range.
struct NiceTicks {
    extended step = 0;           // 1, 2 or 5 times 10^lastDigit
    int lastDigit = 0;           // the power of ten of the step's last significant digit
    extended firstMultiple = 0;  // the first label is firstMultiple * step
    std::int64_t count = 0;      // labels in [lo, hi]

    double value(std::int64_t i) const;
    // The label's text: value(i) with digits down to 10^lastDigit.
    std::string text(std::int64_t i) const;
};

// About labelCount labels over [lo, hi] (lo < hi), at most maxCount + 1 of them (the axis length
// in pixels, so that labels never crowd onto one pixel). A labelCount below 0 gives none; 0
// raises the division error that the plain labels raise.
NiceTicks niceTicks(double lo, double hi, std::int32_t labelCount, std::int64_t maxCount);

// The next rounder spacing over [lo, hi]: a step of 1, 2 or 5 becomes 2, 5 or 10.
NiceTicks coarser(const NiceTicks& ticks, double lo, double hi);

// Where a label's box lies along its axis, in pixels: from start up to, not including, end.
struct LabelExtent {
    std::int64_t start = 0;
    std::int64_t end = 0;
};

// What a label of the given value and text covers along its axis; none for a label not drawn.
using LabelExtentOf = std::function<std::optional<LabelExtent>(double value, const std::string&)>;

// niceTicks, made coarser until no two drawn labels come closer than gap pixels: however many
// digits the labels need, they never run into each other. One label always fits, and where a
// rounder spacing would leave none in view, one stays.
NiceTicks spacedTicks(double lo, double hi, std::int32_t labelCount, std::int64_t maxCount,
                      std::int64_t gap, const LabelExtentOf& extentOf);

// value rounded to 10^lastDigit, with exactly the digits down to that place: fixed notation
// ("-0.25", "1500") while the number's exponent lies where the program's number texts are fixed,
// else "2.50E-30". The decimal separator is the program's.
std::string roundedText(double value, int lastDigit);

}  // namespace zentorak
