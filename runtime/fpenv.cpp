#include "runtime/fpenv.h"

#include <cmath>

namespace zentorak {

void raiseZeroDivide() {
    throw ZeroDivideError();
}
void raiseInvalidOp() {
    throw InvalidOpError();
}
void raiseOverflow() {
    throw OverflowError();
}

extended expExtended(extended v) {
    extended e = std::exp(v);
    if (std::isinf(e)) raiseOverflow();
    return e;
}

std::int64_t roundToInt64(extended v) {
    // The range test runs on the rounded value: 2^63 - 0.5 rounds up out of range.
    extended r = std::nearbyint(v);  // the default rounding mode: to nearest, ties to even
    constexpr extended kLimit = 9223372036854775808.0L;  // 2^63
    if (!(r >= -kLimit && r < kLimit)) raiseInvalidOp();
    return static_cast<std::int64_t>(r);
}

}  // namespace zentorak
