#include "engine/operators.h"

#include <cmath>

#include "runtime/fpenv.h"

namespace zentorak {
namespace {

// Pi in the extended format, as the x87 FPU holds it.
constexpr extended kPi = 3.1415926535897932385L;
constexpr extended kDegreesPerHalfTurn = 180;

struct OpName {
    std::string_view text;
    Op op;
};
constexpr OpName kOpNames[] = {
    {"+", Op::Add},   {"-", Op::Sub},     {"*", Op::Mul}, {"/", Op::Div},   {"^", Op::Pow},
    {"sin", Op::Sin}, {"cos", Op::Cos},   {"tg", Op::Tg}, {"ctg", Op::Ctg}, {"abs", Op::Abs},
    {"ln", Op::Ln},   {"sg", Op::Sg},     {"ch", Op::Ch}, {"sh", Op::Sh},   {"th", Op::Th},
    {"cth", Op::Cth}, {"sqrt", Op::Sqrt},
};

// The angle the trigonometric functions take: degrees are converted (divide first, then
// multiply) and the converted angle is stored as a double before its sine or cosine is taken.
extended angle(bool radian, double r) {
    if (radian) return r;
    return storeDouble(static_cast<extended>(r) / kDegreesPerHalfTurn * kPi);
}

// Each exponential on its own, from r and from the negated r.
extended halfSum(double r) {
    return (expExtended(r) + expExtended(-static_cast<extended>(r))) / 2;
}
extended halfDifference(double r) {
    return (expExtended(r) - expExtended(-static_cast<extended>(r))) / 2;
}

double power(double base, double exponent) {
    if (base == 0) return 0;
    extended magnitude = expExtended(exponent * std::log(std::fabs(static_cast<extended>(base))));
    // A negative base takes the sign that the nearest whole exponent gives it (ties to even);
    // odd negative exponents are negative too: (-2)^-3 = -0.125.
    if (base < 0 && roundToInt64(exponent) % 2 != 0) magnitude = -magnitude;
    return storeDouble(magnitude);
}

}  // namespace

Op opOf(std::string_view text) {
    for (const OpName& entry : kOpNames) {
        if (entry.text == text) return entry.op;
    }
    return Op::PassOn;
}

double applyOp(Op op, bool radian, double l, double r) {
    const extended x = r;
    switch (op) {
        case Op::Add:
            return storeDouble(static_cast<extended>(l) + x);
        case Op::Sub:
            return storeDouble(static_cast<extended>(l) - x);
        case Op::Mul:
            return storeDouble(static_cast<extended>(l) * x);
        case Op::Div:
            return r == 0 ? l : storeDouble(static_cast<extended>(l) / x);
        case Op::Pow:
            return power(l, r);
        case Op::Sin:
            return storeDouble(std::sin(angle(radian, r)));
        case Op::Cos:
            return storeDouble(std::cos(angle(radian, r)));
        case Op::Tg: {
            const extended a = angle(radian, r);
            return storeDouble(divide(std::sin(a), std::cos(a)));
        }
        case Op::Ctg: {
            const extended a = angle(radian, r);
            return storeDouble(divide(std::cos(a), std::sin(a)));
        }
        case Op::Abs:
            return std::fabs(r);
        case Op::Ln:
            if (r == 0) raiseZeroDivide();
            if (r < 0) raiseInvalidOp();
            return storeDouble(std::log(x));
        case Op::Sg:
            return r > 0 ? 1.0 : (r < 0 ? -1.0 : 0.0);
        case Op::Ch:
            return storeDouble(halfSum(r));
        case Op::Sh:
            return storeDouble(halfDifference(r));
        case Op::Th:
            return storeDouble(divide(halfDifference(r), halfSum(r)));
        case Op::Cth:
            return storeDouble(divide(halfSum(r), halfDifference(r)));
        case Op::Sqrt:
            return r < 0 ? 0.0 : storeDouble(std::sqrt(x));
        case Op::PassOn:
            return r;
    }
    return r;
}

}  // namespace zentorak
