#pragma once
// When a quick approximation may stand in for an exact computation: both round to the same
// double when the approximation lies farther from the midpoints between neighbouring doubles
// (the rounding boundaries of round-to-nearest) than the two can differ.

#include <bit>
#include <cmath>
#include <cstdint>

#include "runtime/fpenv.h"

namespace zentorak {

// Rounds approx to a double and answers whether every value within errorBound of approx rounds
// to that same double. Answers false near the ends of the double range, where the spacing of
// doubles changes or a result would overflow or be subnormal, and for zero and non-finite
// values. The distance is exact: approx and its rounding are near each other (Sterbenz), and the
// half spacing and the offset are both multiples of approx's last place below half the spacing.
inline constexpr std::uint64_t kExponentBits = 0x7ff0000000000000;
inline constexpr std::uint64_t kSignificandBits = 0x000fffffffffffff;

inline bool roundsAsEveryNeighbour(extended approx, extended errorBound, double& rounded) {
    const extended magnitude = std::fabs(approx);
    if (!(magnitude >= 0x1p-1000L && magnitude <= 0x1p+1000L)) return false;
    const double nearest = static_cast<double>(magnitude);
    // The spacing of doubles from nearest up is its power of two times 2^-52; at a power of two
    // the spacing below is half that, and the smaller one counts.
    const auto bits = std::bit_cast<std::uint64_t>(nearest);
    const double powerOfTwo = std::bit_cast<double>(bits & kExponentBits);
    const bool atPowerOfTwo = (bits & kSignificandBits) == 0;
    const extended halfSpacing = powerOfTwo * (atPowerOfTwo ? 0x1p-54L : 0x1p-53L);
    const extended distanceToMidpoint = halfSpacing - std::fabs(magnitude - nearest);
    if (!(distanceToMidpoint > errorBound)) return false;
    rounded = approx < 0 ? -nearest : nearest;
    return true;
}

}  // namespace zentorak
