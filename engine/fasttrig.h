#pragma once
// Quick sine and cosine of a double angle in the extended format, with an error bound worked out
// for every argument, for the trigonometric functions of the formula language. The language
// stores sinl's or cosl's result as a double; a quick result is kept only where it provably
// rounds to that same double (roundingmargin.h), which holds for all but a few per cent of the
// arguments, and the caller falls back to the library function for the rest.
//
// Method: the angle a is reduced to r = a - k*pi/2 with |r| <= pi/4 (Cody and Waite, pi/2 in
// three parts), and sin r and cos r are Taylor polynomials evaluated by Horner's rule in the
// extended format. Error bounds are relative to the true value; u = 2^-64 is the unit roundoff
// of the extended format.

#include <cmath>
#include <cstdint>

#include "engine/roundingmargin.h"
#include "runtime/fpenv.h"

namespace zentorak::fasttrig {

// Angles up to 2^20 in magnitude are reduced quickly; |k| < 2^20 then.
inline constexpr double kLargestAngle = 0x1p20;

// The constants are doubles where that is precise enough: an extended constant is a slow
// 80-bit load on every use.
//
// pi/2 = kHalfPi1 + kHalfPi2 + kHalfPi3 + t with |t| < 2^-145. The first two parts have 44
// significant bits, so k * part is exact for |k| < 2^20 (64 bits); the third is pi/2's next 53
// bits, rounded.
inline constexpr double kHalfPi1 = 0x1.921fb54442e00p+0;
inline constexpr double kHalfPi2 = -0x1.cf72cece67600p-45;
inline constexpr double kHalfPi3 = 0x1.701b839a25205p-92;
inline constexpr extended kHalfPiTail = 0x1p-145L;
// 2/pi to double precision: k only has to be a near whole number of quarter turns.
inline constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// Rounding to a whole number by adding and taking away 1.5 * 2^63: exact for |v| < 2^62.
inline constexpr double kRoundingShift = 0x1.8p63;

// The reduced angle: a = k * pi/2 + r*, and r lies within error of r*.
struct ReducedAngle {
    extended r;
    extended error;
    std::int64_t quarterTurns;  // k
};

// For |a| <= kLargestAngle. k is a's nearest whole number of quarter turns, up to the rounding
// of a * 2/pi (at most 2^-33 here), so |r*| <= pi/4 + 2^-32.
//   t1 = a - k*P1 is exact: k*P1 is exact, and for k != 0 both a (|a| > 0.78) and k*P1 are
//   multiples of 2^-53 while |t1| < 1, so t1 has at most 53 significant bits.
//   t2 = t1 - k*P2 rounds once (k*P2 is exact): at most u*|t2|.
//   r = t2 - k*P3 rounds twice: at most u*|k*P3| for the product and u*|r| for the difference.
//   The parts leave out |k| * 2^-145.
// The error is worked out with a factor of 2 to spare for its own rounding.
inline ReducedAngle reduce(double a) {
    const extended k = (a * static_cast<extended>(kTwoOverPi) + kRoundingShift) - kRoundingShift;
    const extended t1 = a - k * kHalfPi1;
    const extended t2 = t1 - k * kHalfPi2;
    const extended kp3 = k * kHalfPi3;
    const extended r = t2 - kp3;
    const extended error = 2 * (0x1p-64L * (std::fabs(t2) + std::fabs(kp3) + std::fabs(r)) +
                                std::fabs(k) * kHalfPiTail);
    // Out through a double (exact): a direct conversion switches the x87 rounding mode twice.
    return {r, error, static_cast<std::int64_t>(static_cast<double>(k))};
}

// The domain of the polynomials below: pi/4 + 2^-32 < 0.786.
inline constexpr extended kLargestReduced = 0.786L;

// The polynomials' coefficients: 1/n! in the extended format where a coefficient carries
// weight, and as the nearest double for the small high-order ones, whose rounding (2^-53
// relative) is then below u relative to the whole series at |r| <= 0.786.

// sin r = r - r*z*S(z), z = r^2, S the Taylor series of (r - sin r) / r^3 to the z^8 term.
//   Truncation: the first term left out is r^21/21!, at most |r| * 0.786^20/21! < 2^-71 |r|.
//   S's coefficients: 1/3! and 1/5! within u; the others within 2^-53 of their value, which
//   at z <= 0.618 moves S by less than 0.1u relative (their terms are < 4.6e-4 |S|).
//   S by Estrin's scheme (pairs of coefficients, joined by z^2 and z^4), four operations deep
//   where Horner's rule is eighteen. The terms alternate and shrink (sum of magnitudes at most
//   0.172 against |S| >= 0.161): the leading sums round three times, u(|p01| + |q0| + |S|) <=
//   3.3u |S|; the z term (below 0.032 |S|) five times more; every later term (together below
//   4.6e-4 |S|) at most twenty times, z^4 carrying seven roundings of its own. So S is within
//   4u relative; allowing 21u, z, r*z and the product with S add 3u: r*z*S within 25u of its
//   value, which is at most 0.104 |r|. The final difference adds u. With |sin r| >= 0.896 |r|,
//   the result lies within 4u of sin r.
// kSineBound allows 16u: four times that, for second-order terms.
inline constexpr extended kSineBound = 0x1p-60L;
inline extended sineKernel(extended r) {
    const extended z = r * r;
    const extended z2 = z * z;
    const extended z4 = z2 * z2;
    const extended p01 = 1.0L / 6 + z * (-1.0L / 120);                        // 1/3!, 1/5!
    const extended p23 = 1.0 / 5040 + z * (-1.0 / 362880);                    // 1/7!, 1/9!
    const extended p45 = 1.0 / 39916800 + z * (-1.0 / 6227020800);            // 1/11!, 1/13!
    const extended p67 = 1.0 / 1307674368000 + z * (-1.0 / 355687428096000);  // 1/15!, 1/17!
    const extended q0 = p01 + z2 * p23;
    const extended q1 = p45 + z2 * p67;
    const extended s = q0 + z4 * (q1 + z4 * (1.0 / 121645100408832000));  // 1/19!
    return r - r * z * s;
}

// cos r = 1 + z*C(z), C the Taylor series of (cos r - 1) / r^2 to the z^9 term.
//   Truncation: r^22/22! < 2^-77.
//   C's coefficients: 1/2! exact, 1/4! and 1/6! within u, the others within 2^-53 of their
//   value, which moves C by less than 0.1u relative (their terms are < 2.4e-5 |C|).
//   C by Estrin's scheme as S: sum of magnitudes at most 0.527 against |C| >= 0.474; the
//   leading sums round three times (3.4u |C|), the z term (below 0.055 |C|) five times more,
//   the later terms (below 1.2e-3 |C|) at most twenty times: C within 4u. Allowing 24u, z and
//   the product add 2u: z*C within 26u of its value, which is at most 0.31 in magnitude. The
//   sum adds u; with cos r >= 0.70, the result lies within 13u.
// kCosineBound allows 32u.
inline constexpr extended kCosineBound = 0x1p-59L;
inline extended cosineKernel(extended r) {
    const extended z = r * r;
    const extended z2 = z * z;
    const extended z4 = z2 * z2;
    // 1/2! and 1/4!, 1/6! and 1/8!, and so on to 1/18! and 1/20!.
    const extended p01 = -0.5 + z * (1.0L / 24);
    const extended p23 = -1.0L / 720 + z * (1.0 / 40320);
    const extended p45 = -1.0 / 3628800 + z * (1.0 / 479001600);
    const extended p67 = -1.0 / 87178291200 + z * (1.0 / 20922789888000);
    const extended p89 = -1.0 / 6402373705728000 + z * (1.0 / 2432902008176640000);
    const extended q0 = p01 + z2 * p23;
    const extended q1 = p45 + z2 * p67;
    const extended c = q0 + z4 * (q1 + z4 * p89);
    return 1 + z * c;
}

// sin a and cos a of one reduced angle. The error of r carries over as an absolute error:
// |sin r - sin r*| <= |r - r*| and |cos r - cos r*| <= |r - r*|.
struct SineCosine {
    Bounded sine;
    Bounded cosine;
};
inline SineCosine sineCosine(const ReducedAngle& angle, bool wantSine, bool wantCosine) {
    const extended r = angle.r;
    extended sinR = 0, cosR = 0;
    const bool odd = (angle.quarterTurns & 1) != 0;
    // a = k*pi/2 + r: an odd k swaps the roles of sine and cosine of r.
    if (wantSine || (odd && wantCosine)) sinR = sineKernel(r);
    if (wantCosine || (odd && wantSine)) cosR = cosineKernel(r);
    const Bounded ofSine{sinR, kSineBound, angle.error};
    const Bounded ofCosine{cosR, kCosineBound, angle.error};
    // The quadrant: sin a = sin r, cos r, -sin r, -cos r; cos a = cos r, -sin r, -cos r, sin r.
    const unsigned quadrant = static_cast<unsigned>(angle.quarterTurns) & 3u;
    Bounded sine = odd ? ofCosine : ofSine;
    Bounded cosine = odd ? ofSine : ofCosine;
    if (quadrant >= 2) sine.value = -sine.value;
    if (quadrant == 1 || quadrant == 2) cosine.value = -cosine.value;
    return {sine, cosine};
}

// Whether a can be reduced quickly, into the polynomials' domain.
inline bool reducible(double a, ReducedAngle& angle) {
    if (!(std::fabs(a) <= kLargestAngle)) return false;  // also a NaN
    angle = reduce(a);
    return std::fabs(angle.r) <= kLargestReduced;
}

// The error bound of glibc's sinl and cosl (the extended functions whose rounding is kept):
// the library's accuracy tables give at most 1 to 2 units in the last place for x86-64; 2^-61
// relative is 4 or more units in the last place (a unit is at most 2^-63 relative).
inline constexpr extended kLibraryBound = 0x1p-61L;

// The quick results: each answers false where it cannot be sure to give the double that the
// extended path stores, and leaves the result alone then (keepQuick, roundingmargin.h).
inline bool quickSine(double a, double& result) {
    ReducedAngle angle;
    if (!reducible(a, angle)) return false;
    return keepQuick(sineCosine(angle, true, false).sine, kLibraryBound, result);
}

inline bool quickCosine(double a, double& result) {
    ReducedAngle angle;
    if (!reducible(a, angle)) return false;
    return keepQuick(sineCosine(angle, false, true).cosine, kLibraryBound, result);
}

// The quotient's relative error is at most the sum of its operands' relative errors (each
// absolute error divided by its operand) and one rounding. The extended path divides sinl by
// cosl (or the other way round); its divisor is never zero where a quick result is kept: the
// true sine and cosine of a nonzero double are nonzero, and a kept bound keeps the library's
// within a small fraction of them. A zero quick divisor (the cotangent of 0) falls back.
inline bool quickQuotient(const Bounded& numerator, const Bounded& denominator, double& result) {
    if (numerator.value == 0 || denominator.value == 0) return false;
    const extended relativeError =
        numerator.relativeError + numerator.absoluteError / std::fabs(numerator.value) +
        denominator.relativeError + denominator.absoluteError / std::fabs(denominator.value) +
        0x1p-64L;
    return keepQuick({numerator.value / denominator.value, relativeError, 0},
                     2 * kLibraryBound + 0x1p-64L, result);
}

inline bool quickTangent(double a, double& result) {
    ReducedAngle angle;
    if (!reducible(a, angle)) return false;
    const SineCosine sc = sineCosine(angle, true, true);
    return quickQuotient(sc.sine, sc.cosine, result);
}

inline bool quickCotangent(double a, double& result) {
    ReducedAngle angle;
    if (!reducible(a, angle)) return false;
    const SineCosine sc = sineCosine(angle, true, true);
    return quickQuotient(sc.cosine, sc.sine, result);
}

}  // namespace zentorak::fasttrig
