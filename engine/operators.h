#pragma once
// The arithmetic of the formula language's operators and functions, in the extended format, with
// the floating-point faults. The one definition, shared by every evaluation path through the
// language table (language.h).

#include <cmath>
#include <cstdint>

#include "engine/fastlogexp.h"
#include "engine/fasttrig.h"
#include "engine/roundingmargin.h"
#include "runtime/fpenv.h"

namespace zentorak {

namespace ops {

// Pi in the extended format, as the x87 FPU holds it.
inline constexpr extended kPi = 3.1415926535897932385L;
inline constexpr extended kDegreesPerHalfTurn = 180;

// The angle the trigonometric functions take: degrees are converted (divide first, then
// multiply) and the converted angle is stored as a double before its sine or cosine is taken.
inline extended angle(bool radian, double r, Fault& fault) {
    if (radian) return r;
    return storeDouble(static_cast<extended>(r) / kDegreesPerHalfTurn * kPi, fault);
}

// The hyperbolic functions take each exponential on its own, from r and from the negated r.
inline extended halfSum(double r, Fault& fault) {
    return (expExtended(r, fault) + expExtended(-static_cast<extended>(r), fault)) / 2;
}
inline extended halfDifference(double r, Fault& fault) {
    return (expExtended(r, fault) - expExtended(-static_cast<extended>(r), fault)) / 2;
}

// base ^ exponent as the x87 computes it: e^(exponent * ln|base|) in the extended format.
inline double powerByLogarithms(double base, double exponent, Fault& fault) {
    if (base == 0) return 0;
    extended magnitude =
        expExtended(exponent * std::log(std::fabs(static_cast<extended>(base))), fault);
    // A negative base takes the sign that the nearest whole exponent gives it (ties to even);
    // odd negative exponents count as odd: (-2)^-3 = -0.125.
    if (base < 0 && roundToInt64(exponent, fault) % 2 != 0) magnitude = -magnitude;
    return storeDouble(magnitude, fault);
}

inline constexpr int kMaxQuickExponent = 8;

// base ^ n for a whole n from 1 to kMaxQuickExponent, by multiplication: ten times cheaper than
// the logarithms, and kept only where it must give the same double. The exact power lies within
// the product's rounding errors of the product and within the error bounds of logl, the
// multiplication by n and expl of the logarithm route; where the product is farther than both
// together (doubled, for safety) from the midpoint between two doubles, both round to the same
// double. Elsewhere, and near the ends of the double range, it answers false.
inline bool quickWholePower(double base, double exponent, double& result) {
    if (!(exponent >= 1 && exponent <= kMaxQuickExponent)) return false;
    const int n = static_cast<int>(exponent);
    if (n != exponent || base == 0) return false;
    const extended b = std::fabs(static_cast<extended>(base));
    extended product = b;
    for (int i = 1; i < n; ++i)
        product *= b;
    int binaryExponent = 0;
    std::frexp(base, &binaryExponent);
    const extended logBound = n * (std::abs(binaryExponent) + 1) * 0.6931471805599453L;
    const extended relativeError = (n - 1) * 0x1p-64L + (3 * logBound + 2) * 0x1p-63L;
    double rounded;
    if (!roundsAsEveryNeighbour(product, 2 * relativeError * product, rounded)) return false;
    result = base < 0 && n % 2 != 0 ? -rounded : rounded;
    return true;
}

inline double power(double base, double exponent, Fault& fault) {
    double quick;
    if (quickWholePower(base, exponent, quick)) return quick;
    return powerByLogarithms(base, exponent, fault);
}

// What each operator and function computes: the stored result of the right operand r (and the
// left operand l where it takes one), in the extended format between stores. The first fault is
// noted in fault, and the result is then of no use. One signature for all, so that the language
// table (language.h) can hold any of them.

inline double plus(bool, double l, double r, Fault& fault) {
    return storeDouble(static_cast<extended>(l) + static_cast<extended>(r), fault);
}
inline double minus(bool, double l, double r, Fault& fault) {
    return storeDouble(static_cast<extended>(l) - static_cast<extended>(r), fault);
}
inline double times(bool, double l, double r, Fault& fault) {
    return storeDouble(static_cast<extended>(l) * static_cast<extended>(r), fault);
}
// A zero divisor, of either sign, counts as 1.
inline double over(bool, double l, double r, Fault& fault) {
    return r == 0 ? l : storeDouble(static_cast<extended>(l) / static_cast<extended>(r), fault);
}
inline double toPower(bool, double l, double r, Fault& fault) {
    return power(l, r, fault);
}
// The trigonometric functions of the converted angle a as the extended library gives them,
// rounded once to the stored double. Tangent and cotangent take both of sine and cosine of the
// same angle.
inline double sineExtended(extended a, Fault& fault) {
    return storeDouble(std::sin(a), fault);
}
inline double cosineExtended(extended a, Fault& fault) {
    return storeDouble(std::cos(a), fault);
}
inline double tangentExtended(extended a, Fault& fault) {
    return storeDouble(divide(std::sin(a), std::cos(a), fault), fault);
}
inline double cotangentExtended(extended a, Fault& fault) {
    return storeDouble(divide(std::cos(a), std::sin(a), fault), fault);
}

// The same doubles, had quickly for most angles (fasttrig.h); the rest ask the library.
template <bool (*quick)(double, double&), double (*extendedPath)(extended, Fault&)>
double trigonometric(bool radian, double r, Fault& fault) {
    const extended a = angle(radian, r, fault);
    double result;
    if (quick(static_cast<double>(a), result)) return result;
    return extendedPath(a, fault);
}
inline double sine(bool radian, double, double r, Fault& fault) {
    return trigonometric<fasttrig::quickSine, sineExtended>(radian, r, fault);
}
inline double cosine(bool radian, double, double r, Fault& fault) {
    return trigonometric<fasttrig::quickCosine, cosineExtended>(radian, r, fault);
}
inline double tangent(bool radian, double, double r, Fault& fault) {
    return trigonometric<fasttrig::quickTangent, tangentExtended>(radian, r, fault);
}
inline double cotangent(bool radian, double, double r, Fault& fault) {
    return trigonometric<fasttrig::quickCotangent, cotangentExtended>(radian, r, fault);
}
inline double absolute(bool, double, double r, Fault&) {
    return std::fabs(r);
}
// ln, ch, sh, th and cth as the extended library gives them, rounded once to the stored double.
inline double naturalLogExtended(double r, Fault& fault) {
    return storeDouble(std::log(static_cast<extended>(r)), fault);
}
inline double hypCosineExtended(double r, Fault& fault) {
    return storeDouble(halfSum(r, fault), fault);
}
inline double hypSineExtended(double r, Fault& fault) {
    return storeDouble(halfDifference(r, fault), fault);
}
inline double hypTangentExtended(double r, Fault& fault) {
    const extended sh = halfDifference(r, fault);
    return storeDouble(divide(sh, halfSum(r, fault), fault), fault);
}
inline double hypCotangentExtended(double r, Fault& fault) {
    const extended ch = halfSum(r, fault);
    return storeDouble(divide(ch, halfDifference(r, fault), fault), fault);
}

// The same doubles, had quickly for most arguments (fastlogexp.h); the rest ask the library.
template <bool (*quick)(double, double&), double (*extendedPath)(double, Fault&)>
double quickOrExtended(double r, Fault& fault) {
    double result;
    if (quick(r, result)) return result;
    return extendedPath(r, fault);
}
inline double naturalLog(bool, double, double r, Fault& fault) {
    if (r <= 0) [[unlikely]] {
        note(fault, r == 0 ? Fault::ZeroDivide : Fault::InvalidOp);
        return 0;
    }
    return quickOrExtended<fastlogexp::quickLog, naturalLogExtended>(r, fault);
}
inline double sign(bool, double, double r, Fault&) {
    return r > 0 ? 1.0 : (r < 0 ? -1.0 : 0.0);
}
inline double hypCosine(bool, double, double r, Fault& fault) {
    return quickOrExtended<fastlogexp::quickHypCosine, hypCosineExtended>(r, fault);
}
inline double hypSine(bool, double, double r, Fault& fault) {
    return quickOrExtended<fastlogexp::quickHypSine, hypSineExtended>(r, fault);
}
inline double hypTangent(bool, double, double r, Fault& fault) {
    return quickOrExtended<fastlogexp::quickHypTangent, hypTangentExtended>(r, fault);
}
inline double hypCotangent(bool, double, double r, Fault& fault) {
    return quickOrExtended<fastlogexp::quickHypCotangent, hypCotangentExtended>(r, fault);
}
inline double squareRoot(bool, double, double r, Fault& fault) {
    return r < 0 ? 0.0 : storeDouble(std::sqrt(static_cast<extended>(r)), fault);
}
// Any other token (an unclosed "("): its right operand passes on unchanged.
inline double passOn(bool, double, double r, Fault&) {
    return r;
}

}  // namespace ops

}  // namespace zentorak
