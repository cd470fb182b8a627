#pragma once
// The floating-point environment: intermediates in the x87 extended format, values stored as
// doubles, and the faults (division by zero, invalid operation, overflow) detected by explicit
// checks where each can occur and raised as errors. Underflow and denormals pass quietly.
//
// Every check comes in two forms: one that raises at once, and one that notes the first fault of
// a computation in a Fault and goes on, for code that evaluates many samples before it reports.

#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/errors.h"

namespace zentorak {

using extended = long double;
static_assert(std::numeric_limits<extended>::digits >= 64 &&
                  std::numeric_limits<extended>::max_exponent >= 16384,
              "Zentorak needs long double in the 80-bit extended format (64-bit significand)");

enum class Fault : std::uint8_t { None, ZeroDivide, InvalidOp, Overflow };

// Keeps the first fault of a computation.
inline void note(Fault& fault, Fault what) {
    if (fault == Fault::None) fault = what;
}

[[noreturn]] void raiseZeroDivide();
[[noreturn]] void raiseInvalidOp();
[[noreturn]] void raiseOverflow();
[[noreturn]] void raiseFault(Fault fault);
inline void raiseIf(Fault fault) {
    if (fault != Fault::None) [[unlikely]]
        raiseFault(fault);
}

// Rounds an extended value to the double where it is stored; beyond the double range that is an
// overflow. A NaN here is an invalid operation.
inline double storeDouble(extended v, Fault& fault) {
    const double d = static_cast<double>(v);
    if (d - d != 0.0) [[unlikely]]
        note(fault, v != v ? Fault::InvalidOp : Fault::Overflow);
    return d;
}

// a / b with the x87 fault rules: 0/0 is invalid, x/0 a division by zero.
inline extended divide(extended a, extended b, Fault& fault) {
    if (b == 0) [[unlikely]] {
        note(fault, a == 0 || a != a ? Fault::InvalidOp : Fault::ZeroDivide);
        return 0;
    }
    return a / b;
}

// e^v in the extended format; a result beyond the extended range is an overflow.
inline extended expExtended(extended v, Fault& fault) {
    const extended e = std::exp(v);
    if (e == std::numeric_limits<extended>::infinity()) [[unlikely]]
        note(fault, Fault::Overflow);
    return e;
}

// Round to nearest, ties to even, as a signed 64-bit integer; outside its range an invalid op.
inline std::int64_t roundToInt64(extended v, Fault& fault) {
    // The range test runs on the rounded value: 2^63 - 0.5 rounds up out of range.
    const extended r = std::nearbyint(v);  // the default rounding mode: nearest, ties to even
    constexpr extended kLimit = 9223372036854775808.0L;  // 2^63
    if (!(r >= -kLimit && r < kLimit)) [[unlikely]] {
        note(fault, Fault::InvalidOp);
        return 0;
    }
    return static_cast<std::int64_t>(r);
}

// The raising forms.
inline double storeDouble(extended v) {
    Fault fault = Fault::None;
    const double d = storeDouble(v, fault);
    raiseIf(fault);
    return d;
}
inline extended divide(extended a, extended b) {
    Fault fault = Fault::None;
    const extended q = divide(a, b, fault);
    raiseIf(fault);
    return q;
}
inline extended expExtended(extended v) {
    Fault fault = Fault::None;
    const extended e = expExtended(v, fault);
    raiseIf(fault);
    return e;
}
inline std::int64_t roundToInt64(extended v) {
    Fault fault = Fault::None;
    const std::int64_t n = roundToInt64(v, fault);
    raiseIf(fault);
    return n;
}

}  // namespace zentorak
