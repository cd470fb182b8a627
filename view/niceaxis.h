#pragma once
// Readable axis labels: round values (1, 2 or 5 times a power of ten) and texts with just the
// digits their spacing needs. No Qt here.

#include <cstdint>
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

// value rounded to 10^lastDigit, with exactly the digits down to that place: fixed notation
// ("-0.25", "1500") while the number's exponent lies where the program's number texts are fixed,
// else "2.50E-30". The decimal separator is the program's.
std::string roundedText(double value, int lastDigit);

}  // namespace zentorak
