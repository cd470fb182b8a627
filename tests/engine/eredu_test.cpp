#include "engine/eredu.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pipeline.h"

namespace zentorak {
namespace {

using testing::evaluated;
using testing::messageOf;

constexpr bool kDegrees = false;
constexpr bool kRadians = true;

struct Row {
    const char* line;
    double x;
    bool radian;
    double expected;
};

// Results that the operators fix to the bit.
TEST(Evaluate, ExactResults) {
    const Row rows[] = {
        {"1-2-3", 0, kDegrees, -4},
        {"2^3^2", 0, kDegrees, 64},
        {"2+3*4", 0, kDegrees, 14},
        {"-x^2", 3, kDegrees, -9},
        {"x", -99.98, kDegrees, -99.98},
        {"5/0", 0, kDegrees, 5},
        {"5/(0*(0-1))", 0, kDegrees, 5},  // a negative zero divisor as well
        {"0^0", 0, kDegrees, 0},
        {"0^(0-1)", 0, kDegrees, 0},
        {"(0-2)^3", 0, kDegrees, -8},
        {"(0-2)^2", 0, kDegrees, 4},
        {"(0-2)^(0-3)", 0, kDegrees, -0.125},  // odd negative exponents keep the sign
        {"(0-2)^(0-2)", 0, kDegrees, 0.25},
        {"10^2", 0, kDegrees, 100},  // exact only because ln and exp run in extended
        {"2^10", 0, kDegrees, 1024},
        {"sg(5)", 0, kDegrees, 1},
        {"sg(0)", 0, kDegrees, 0},
        {"sg(0-5)", 0, kDegrees, -1},
        {"sqrt(0-4)", 0, kDegrees, 0},
        {"sqrt(16)", 0, kDegrees, 4},
        {"abs(x)", -2.5, kDegrees, 2.5},
        {"sin(90)", 0, kDegrees, 1},
        {"sin(180)", 0, kDegrees, 1.2246467991473532e-16},  // of the double nearest to pi
        {"cos(x)", 0, kRadians, 1},
        {"th(1000)", 0, kDegrees, 1},
        {"ch(0)", 0, kDegrees, 1},
        {"sh(0)", 0, kDegrees, 0},
        {"ln(1)", 0, kDegrees, 0},
        {"x*x", 1e-200, kDegrees, 0},  // underflow passes quietly
        {"1e-5", 0, kDegrees, -4},     // the minus of an exponent is an operator: 1E - 5
        // No operator at all: the one operand.
        {"(x)", 7, kDegrees, 7},
        {"((x))", 7, kDegrees, 7},
        // An unclosed "(" passes its operand on, as if closed at the end of the line.
        {"(x+1", 2, kDegrees, 3},
        {"1+(2", 0, kDegrees, 3},
        {"2*(x+1", 3, kDegrees, 8},
        // A ")" without its "(" is dropped.
        {"x)", 4, kDegrees, 4},
        {"(x+1))*2", 4, kDegrees, 10},
    };
    for (const Row& row : rows)
        EXPECT_EQ(evaluated(row.line, row.x, row.radian), row.expected) << row.line;
}

// Transcendental results, to within a few units in the last place.
TEST(Evaluate, TranscendentalResults) {
    const double pi = 3.14159265358979323846;
    const Row rows[] = {
        {"(0-2)^2.5", 0, kDegrees, 5.656854249492381},         // 2.5 rounds to the even 2: positive
        {"(0-2)^3.5", 0, kDegrees, 11.313708498984761},        // 3.5 rounds to 4
        {"(0-2)^2.6", 0, kDegrees, -6.062866266041592},        // 2.6 rounds to 3
        {"(0-8)^0.3333", 0, kDegrees, std::pow(8.0, 0.3333)},  // 0.3333 rounds to 0
        {"2^0.5", 0, kDegrees, std::sqrt(2.0)},
        {"sin(30)", 0, kDegrees, 0.5},
        {"cos(60)", 0, kDegrees, 0.5},
        {"tg(45)", 0, kDegrees, 1},
        {"ctg(45)", 0, kDegrees, 1},
        {"sin(x)", pi / 2, kRadians, 1},
        {"tg(x)", pi / 4, kRadians, 1},
        {"ln(x)", std::exp(1.0), kDegrees, 1},
        {"ch(1)", 0, kDegrees, std::cosh(1.0)},
        {"sh(1)", 0, kDegrees, std::sinh(1.0)},
        {"th(1)", 0, kDegrees, std::tanh(1.0)},
        {"cth(1)", 0, kDegrees, 1 / std::tanh(1.0)},
        {"sin(x)*cos(x)/(1+x^2)", 2, kRadians, std::sin(2.0) * std::cos(2.0) / 5},
    };
    for (const Row& row : rows) {
        const double got = evaluated(row.line, row.x, row.radian);
        EXPECT_NEAR(got, row.expected, 1e-9 * std::fabs(row.expected) + 1e-15) << row.line;
        EXPECT_DOUBLE_EQ(got, row.expected) << row.line;
    }
}

TEST(Evaluate, RaisesFloatingPointFaultsAndFormulaErrors) {
    const struct {
        const char* line;
        double x;
        const char* message;
    } rows[] = {
        {"ctg(0)", 0, "Floating point division by zero"},
        {"ctg(x)", 0, "Floating point division by zero"},
        {"cth(0)", 0, "Floating point division by zero"},
        {"ln(0)", 0, "Floating point division by zero"},
        {"ln(0-1)", 0, "Invalid floating point operation"},
        {"(0-1)^1e19", 0, "Invalid floating point operation"},  // the exponent cannot round
        {"(0-2)^1e19", 0, "Floating point overflow"},           // the power overflows before that
        {"ch(1000)", 0, "Floating point overflow"},
        {"sh(1000)", 0, "Floating point overflow"},
        {"th(100000)", 0, "Floating point overflow"},  // e^100000 is beyond the extended range
        {"1e300*1e300", 0, "Floating point overflow"},
        {"10^400", 0, "Floating point overflow"},
        {"x^x", 1e10, "Floating point overflow"},
        {"1e308+1e308", 0, "Floating point overflow"},
        {"1e300/x", 1e-300, "Floating point overflow"},
        {"2*-3", 0, "Invalid formula: operand missing"},
        {"2^-1", 0, "Invalid formula: operand missing"},
        {"sincosx", 0, "Invalid formula: operand missing"},
        {"(1+2)*", 0, "Invalid formula: operand missing"},
        {"()", 0, "Invalid formula: nothing to evaluate"},
        {"+", 0, "Invalid formula: operand missing"},
        // Operands side by side without an operator: the formula lacks one, and no factor is
        // dropped silently.
        {"2(x+1)", 1, "Invalid formula: operator missing"},
        {"x(x+1)", 2, "Invalid formula: operator missing"},
        {"(2+3)4", 0, "Invalid formula: operator missing"},
        {"2(3)", 0, "Invalid formula: operator missing"},
        {"1(2", 0, "Invalid formula: operator missing"},
        {"(x)(x)", 0, "Invalid formula: operator missing"},
        {"2sin(x)", 0, "Invalid formula: operator missing"},
        // A fault of an operator comes before the missing operator, whichever side of the gap
        // it stands on, and so does an operand missing.
        {"2(ln(0))", 0, "Floating point division by zero"},
        {"ln(0)*1(2)", 0, "Floating point division by zero"},
        {"sincos(x)(2)", 0, "Invalid formula: operand missing"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(messageOf([&] { evaluated(row.line, row.x); }), row.message) << row.line;
    }
}

TEST(Evaluate, EmptiesTheQueue) {
    Sor infix, postfix;
    scanFormula("(2+3)*4", 0, infix);
    toPostfix(infix, postfix);
    evaluate(kDegrees, postfix);
    EXPECT_TRUE(postfix.IsEmpty());
}

}  // namespace
}  // namespace zentorak
