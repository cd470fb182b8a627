#pragma once
// When a quick approximation may stand in for an exact computation: both round to the same
// double when every value within the error bound of the approximation does.

#include <cmath>

#include "runtime/fpenv.h"

namespace zentorak {

// Rounds approx to a double and answers whether every value within errorBound of approx rounds
// to that same double. Rounding to nearest is monotone, so it is enough that both ends of the
// interval round to it. The ends are computed in the extended format, and may round inwards by
// up to 2^-64 of their magnitude: widened by 2^-62 |approx|, the computed ends still enclose the
// interval (when the bound is below a third of |approx|; a larger one puts the ends a factor of
// two apart, and they never round alike). Answers false for zero, non-finite values and near the
// ends of the double range, where results would overflow or be subnormal.
inline bool roundsAsEveryNeighbour(extended approx, extended errorBound, double& rounded) {
    const extended magnitude = std::fabs(approx);
    if (!(magnitude >= 0x1p-1000L && magnitude <= 0x1p+1000L)) return false;
    const extended widened = errorBound + magnitude * 0x1p-62L;
    const double low = static_cast<double>(approx - widened);
    const double high = static_cast<double>(approx + widened);
    if (low != high) return false;
    rounded = low;
    return true;
}

// An approximation, within relativeError * |true value| + absoluteError of the true value.
struct Bounded {
    extended value;
    extended relativeError;
    extended absoluteError;
};

// Whether a quick result gives the double that the extended path stores, and that double. The
// quick value lies within its bound of the true value, and the extended path's within
// libraryBound relative, so both round alike when every value within the sum of the bounds of
// the quick value does. The bounds are relative to the true value, which differs from the
// approximation by less than 2^-50 relative wherever the test can pass, and the bound's own
// arithmetic rounds a few times by 2^-64: the factor 17/16 covers both.
inline constexpr extended kBoundSlack = 17.0 / 16;
inline bool keepQuick(const Bounded& quick, extended libraryBound, double& result) {
    const extended magnitude = std::fabs(quick.value);
    const extended bound =
        kBoundSlack * ((quick.relativeError + libraryBound) * magnitude + quick.absoluteError);
    return roundsAsEveryNeighbour(quick.value, bound, result);
}

}  // namespace zentorak
