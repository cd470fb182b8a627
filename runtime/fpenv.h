#pragma once
// The floating-point environment: intermediates in the x87 extended format, values stored as
// doubles, and the faults (division by zero, invalid operation, overflow) detected by explicit
// checks where each can occur and raised as errors. Underflow and denormals pass quietly.

#include <cstdint>
#include <limits>

#include "runtime/errors.h"

namespace zentorak {

using extended = long double;
static_assert(std::numeric_limits<extended>::digits >= 64 &&
                  std::numeric_limits<extended>::max_exponent >= 16384,
              "Zentorak needs long double in the 80-bit extended format (64-bit significand)");

[[noreturn]] void raiseZeroDivide();
[[noreturn]] void raiseInvalidOp();
[[noreturn]] void raiseOverflow();

// Rounds an extended value to the double where it is stored; beyond the double range it raises
// "Floating point overflow". A NaN here is an invalid operation.
inline double storeDouble(extended v) {
    double d = static_cast<double>(v);
    if (d - d != 0.0) [[unlikely]] {
        if (v != v) raiseInvalidOp();
        raiseOverflow();
    }
    return d;
}

// a / b with the x87 fault rules: 0/0 is invalid, x/0 a division by zero.
inline extended divide(extended a, extended b) {
    if (b == 0) [[unlikely]] {
        if (a == 0 || a != a) raiseInvalidOp();
        raiseZeroDivide();
    }
    return a / b;
}

// e^v in the extended format; a result beyond the extended range raises overflow.
extended expExtended(extended v);

// Round to nearest, ties to even, as a signed 64-bit integer; outside its range an invalid op.
std::int64_t roundToInt64(extended v);

}  // namespace zentorak
