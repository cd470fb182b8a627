/*
 * Reads signs and plain doubles out of Arb balls. Both bounds come from one helper that rounds
 * away from the ball, so the pair still encloses it. A pair of doubles can then be searched for
 * the one with the fewest significant bits.
 */
#include "analysis/rigorous.h"

#include <cmath>

namespace zentorak {

Sign signOf(const arb_t value) {
    if (arb_is_zero(value)) return Sign::Zero;
    if (arb_is_positive(value)) return Sign::Positive;
    if (arb_is_negative(value)) return Sign::Negative;
    return Sign::Unknown;
}

namespace {

// One end of the ball, rounded outward to a double.
double endDouble(const arb_t value, bool upper) {
    arf_t bound;
    arf_init(bound);
    if (upper)
        arb_get_ubound_arf(bound, value, 2 * 64);
    else
        arb_get_lbound_arf(bound, value, 2 * 64);
    // Rounding to nearest here could move the bound inside the ball.
    const double d = arf_get_d(bound, upper ? ARF_RND_CEIL : ARF_RND_FLOOR);
    arf_clear(bound);
    return d;
}

}  // namespace

double lowerDouble(const arb_t value) {
    return endDouble(value, false);
}

double upperDouble(const arb_t value) {
    return endDouble(value, true);
}

double simplestDouble(double lo, double hi) {
    if (lo <= 0 && hi >= 0) return 0;
    const double sign = lo > 0 ? 1 : -1;
    const double a = std::fabs(sign > 0 ? lo : hi);
    const double b = std::fabs(sign > 0 ? hi : lo);
    // The coarsest power-of-two step whose multiple falls into [a, b].
    int exponent = 0;
    std::frexp(b, &exponent);
    // In [0.3, 0.4] the steps 0.5 and 0.25 both give 0.5, too large; step 0.125 gives 0.375.
    for (int e = exponent; e >= -1074; --e) {
        const double step = std::ldexp(1.0, e);
        const double candidate = std::ceil(a / step) * step;
        if (candidate <= b) return sign * candidate;
    }
    return lo;
}

}  // namespace zentorak
