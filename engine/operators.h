#pragma once
// The evaluator's operators: what each token text computes, in the extended format, with the
// floating-point faults. The one definition of the arithmetic, shared by every evaluation path.

#include <algorithm>
#include <cmath>
#include <string_view>

#include "runtime/fpenv.h"

namespace zentorak {

enum class Op : std::uint8_t {
    Add,
    Sub,
    Mul,
    Div,
    Pow,
    Sin,
    Cos,
    Tg,
    Ctg,
    Abs,
    Ln,
    Sg,
    Ch,
    Sh,
    Th,
    Cth,
    Sqrt,
    PassOn,  // any other text (an unclosed "("): its right operand passes on unchanged
};

Op opOf(std::string_view text);

// Operators that take a left operand as well as the right one.
constexpr bool takesLeftOperand(Op op) {
    return op == Op::Add || op == Op::Sub || op == Op::Mul || op == Op::Div || op == Op::Pow;
}

// The stored result of op on the right operand r (and the left operand l where it takes one);
// raises the first floating-point fault.
double applyOp(Op op, bool radian, double l, double r);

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
    if (!(product >= 0x1p-1000L && product <= 0x1p+1000L)) return false;

    const double rounded = static_cast<double>(product);
    const extended spacing = std::min<extended>(rounded - std::nextafter(rounded, 0.0),
                                                std::nextafter(rounded, HUGE_VAL) - rounded);
    const extended distanceToMidpoint = spacing / 2 - std::fabs(product - rounded);
    int binaryExponent = 0;
    std::frexp(base, &binaryExponent);
    const extended logBound = n * (std::abs(binaryExponent) + 1) * 0.6931471805599453L;
    const extended relativeError = (n - 1) * 0x1p-64L + (3 * logBound + 2) * 0x1p-63L;
    if (!(distanceToMidpoint > 2 * relativeError * product)) return false;
    result = base < 0 && n % 2 != 0 ? -rounded : rounded;
    return true;
}

inline double power(double base, double exponent, Fault& fault) {
    double quick;
    if (quickWholePower(base, exponent, quick)) return quick;
    return powerByLogarithms(base, exponent, fault);
}

}  // namespace ops

// The stored result of op; the first fault is noted in fault, and the result is then of no use.
template <Op op>
inline double compute(bool radian, double l, double r, Fault& fault) {
    using namespace ops;
    const extended x = r;
    if constexpr (op == Op::Add) return storeDouble(static_cast<extended>(l) + x, fault);
    if constexpr (op == Op::Sub) return storeDouble(static_cast<extended>(l) - x, fault);
    if constexpr (op == Op::Mul) return storeDouble(static_cast<extended>(l) * x, fault);
    // A zero divisor, of either sign, counts as 1.
    if constexpr (op == Op::Div)
        return r == 0 ? l : storeDouble(static_cast<extended>(l) / x, fault);
    if constexpr (op == Op::Pow) return power(l, r, fault);
    if constexpr (op == Op::Sin) return storeDouble(std::sin(angle(radian, r, fault)), fault);
    if constexpr (op == Op::Cos) return storeDouble(std::cos(angle(radian, r, fault)), fault);
    if constexpr (op == Op::Tg || op == Op::Ctg) {
        const extended a = angle(radian, r, fault);
        const extended sin = std::sin(a);
        const extended cos = std::cos(a);
        return storeDouble(op == Op::Tg ? divide(sin, cos, fault) : divide(cos, sin, fault), fault);
    }
    if constexpr (op == Op::Abs) return std::fabs(r);
    if constexpr (op == Op::Ln) {
        if (r <= 0) [[unlikely]] {
            note(fault, r == 0 ? Fault::ZeroDivide : Fault::InvalidOp);
            return 0;
        }
        return storeDouble(std::log(x), fault);
    }
    if constexpr (op == Op::Sg) return r > 0 ? 1.0 : (r < 0 ? -1.0 : 0.0);
    if constexpr (op == Op::Ch) return storeDouble(halfSum(r, fault), fault);
    if constexpr (op == Op::Sh) return storeDouble(halfDifference(r, fault), fault);
    if constexpr (op == Op::Th) {
        const extended sh = halfDifference(r, fault);
        return storeDouble(divide(sh, halfSum(r, fault), fault), fault);
    }
    if constexpr (op == Op::Cth) {
        const extended ch = halfSum(r, fault);
        return storeDouble(divide(ch, halfDifference(r, fault), fault), fault);
    }
    if constexpr (op == Op::Sqrt) return r < 0 ? 0.0 : storeDouble(std::sqrt(x), fault);
    if constexpr (op == Op::PassOn) return r;
}

// Calls f.template operator()<op>() for the run-time op: one switch for every dispatcher.
template <class F>
inline decltype(auto) dispatch(Op op, F&& f) {
    switch (op) {
        case Op::Add:
            return f.template operator()<Op::Add>();
        case Op::Sub:
            return f.template operator()<Op::Sub>();
        case Op::Mul:
            return f.template operator()<Op::Mul>();
        case Op::Div:
            return f.template operator()<Op::Div>();
        case Op::Pow:
            return f.template operator()<Op::Pow>();
        case Op::Sin:
            return f.template operator()<Op::Sin>();
        case Op::Cos:
            return f.template operator()<Op::Cos>();
        case Op::Tg:
            return f.template operator()<Op::Tg>();
        case Op::Ctg:
            return f.template operator()<Op::Ctg>();
        case Op::Abs:
            return f.template operator()<Op::Abs>();
        case Op::Ln:
            return f.template operator()<Op::Ln>();
        case Op::Sg:
            return f.template operator()<Op::Sg>();
        case Op::Ch:
            return f.template operator()<Op::Ch>();
        case Op::Sh:
            return f.template operator()<Op::Sh>();
        case Op::Th:
            return f.template operator()<Op::Th>();
        case Op::Cth:
            return f.template operator()<Op::Cth>();
        case Op::Sqrt:
            return f.template operator()<Op::Sqrt>();
        case Op::PassOn:
            break;
    }
    return f.template operator()<Op::PassOn>();
}

}  // namespace zentorak
