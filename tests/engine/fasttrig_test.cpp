// The quick trigonometric, logarithm and hyperbolic functions against the extended path they
// stand in for: the same stored double and the same fault for every argument, the quick way
// taken for most everyday arguments, and the rounding test that decides it, checked at its ends.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "engine/language.h"
#include "quickcomparison.h"

namespace zentorak {
namespace {

// Checks one comparison: the same double and fault both ways.
void expectSame(const testing::QuickComparison& c) {
    EXPECT_TRUE(c.same()) << c.function << "(" << std::hexfloat << c.x << ")" << c.unit() << ": "
                          << c.got << " fault " << static_cast<int>(c.gotFault) << " / "
                          << c.expected << " fault " << static_cast<int>(c.expectedFault);
}

// Evaluates x through every trigonometric function, in radians and degrees, both ways; returns
// how many of the results came the quick way.
int expectSameAsExtended(double x) {
    int quick = 0;
    testing::compareTrigonometry(x, [&](const testing::QuickComparison& c) {
        quick += c.quick;
        expectSame(c);
    });
    return quick;
}

// The same for ln, ch, sh, th and cth: the quick ways by function, in that order.
std::array<int, 5> expectLogAndHyperbolicSameAsExtended(double x) {
    std::array<int, 5> quick{};
    std::size_t f = 0;
    testing::compareLogAndHyperbolic(x, [&](const testing::QuickComparison& c) {
        quick[f++] += c.quick;
        expectSame(c);
    });
    return quick;
}

TEST(QuickTrigonometry, GivesTheDoubleOfTheExtendedPathOverEveryKindOfAngle) {
    std::mt19937_64 random(20261216);
    std::uniform_int_distribution<int> exponent(-60, 30);
    std::uniform_real_distribution<double> significand(1, 2);
    for (int i = 0; i < 100000; ++i) {
        const double magnitude = std::ldexp(significand(random), exponent(random));
        expectSameAsExtended(i % 2 != 0 ? -magnitude : magnitude);
        expectSameAsExtended(std::bit_cast<double>(random()));
        // Next to multiples of pi/2, where the reduced angle is smallest.
        const auto k = static_cast<extended>(static_cast<std::int64_t>(random() % 600000) - 300000);
        double nearMultiple = static_cast<double>(k * 1.5707963267948966192L);
        for (int step = 0; step < 3; ++step) {
            expectSameAsExtended(nearMultiple);
            nearMultiple = std::nextafter(nearMultiple, HUGE_VAL);
        }
        if (HasFailure()) return;
    }
}

TEST(QuickTrigonometry, EdgesOfTheQuickRangeAndFaultsMatch) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double edges[] = {
        0.0,
        -0.0,
        5e-324,
        -1e-310,
        1e-300,
        0x1p-1000,
        1e-20,
        0x1p20,
        -0x1p20,
        std::nextafter(0x1p20, kInfinity),
        1e300,
        kInfinity,
        -kInfinity,
        std::numeric_limits<double>::quiet_NaN(),
        90,
        180,
        270,
        360,
        -90,
        1.5707963267948966,
        3.141592653589793,
        4.71238898038469,
        355,
        103993,
    };
    for (double x : edges)
        expectSameAsExtended(x);
}

// The sampled angles of the default plot (X from -100 to 100 by 0.02, in degrees and in
// radians): the quick way must answer almost always, or it is no quicker.
TEST(QuickTrigonometry, AnswersMostEverydayAngles) {
    int quick = 0;
    int asked = 0;
    for (int k = 1; k <= 10000; ++k) {
        quick += expectSameAsExtended(static_cast<double>(k * 0.02L - 100));
        asked += 8;
    }
    EXPECT_GT(quick, asked * 9 / 10);
}

TEST(QuickLogAndHyperbolic, GiveTheDoubleOfTheExtendedPathOverEveryKindOfArgument) {
    std::mt19937_64 random(20261217);
    std::uniform_int_distribution<int> exponent(-60, 12);
    std::uniform_real_distribution<double> significand(1, 2);
    std::uniform_real_distribution<double> moderate(-32, 32);
    for (int i = 0; i < 100000; ++i) {
        const double magnitude = std::ldexp(significand(random), exponent(random));
        expectLogAndHyperbolicSameAsExtended(i % 2 != 0 ? -magnitude : magnitude);
        expectLogAndHyperbolicSameAsExtended(std::bit_cast<double>(random()));
        expectLogAndHyperbolicSameAsExtended(moderate(random));
        // ln next to 1, where the polynomial stands alone.
        expectLogAndHyperbolicSameAsExtended(1 +
                                             std::ldexp(moderate(random), exponent(random) - 10));
        if (HasFailure()) return;
    }
}

TEST(QuickLogAndHyperbolic, EdgesOfTheQuickRangesAndFaultsMatch) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double edges[] = {
        0.0,
        -0.0,
        5e-324,
        -1e-310,
        0x1p-1022,
        std::nextafter(0x1p-1022, 0.0),
        1e-20,
        1,
        std::nextafter(1.0, 0.0),
        std::nextafter(1.0, 2.0),
        2,
        0.5,
        -1,
        700,
        std::nextafter(700.0, kInfinity),
        -700,
        709.78,
        710.4758600739439,
        710.48,
        -711,
        11356,
        11357,
        std::numeric_limits<double>::max(),
        kInfinity,
        -kInfinity,
        std::numeric_limits<double>::quiet_NaN(),
    };
    for (double x : edges)
        expectLogAndHyperbolicSameAsExtended(x);
    // The quick logarithm on its own keeps out of ln's faults: no ln |x| for a negative x.
    for (double x : {-2.0, -0.5, -0.0, 0.0, -std::numeric_limits<double>::quiet_NaN()}) {
        double result = 0;
        EXPECT_FALSE(fastlogexp::quickLog(x, result)) << x;
    }
}

// The arguments of everyday plots: ln of |X| + 1 for X from -100 to 100 by 0.02, and ch, sh, th
// and cth of X from -20 to 20 by 0.004 with |X| of 1 or more (sh, th and cth of a small argument
// inherit expl's cancellation, beyond what a double can hold, and ask the library). The quick
// way must answer almost always.
TEST(QuickLogAndHyperbolic, AnswerMostEverydayArguments) {
    std::array<int, 5> quick{};
    int asked = 0;
    for (int k = 0; k <= 10000; ++k) {
        const double x = static_cast<double>(k * 0.004L - 20);
        if (std::fabs(x) < 1) continue;
        const std::array<int, 5> q = expectLogAndHyperbolicSameAsExtended(x);
        for (std::size_t f = 1; f < q.size(); ++f)
            quick[f] += q[f];
        quick[0] += expectLogAndHyperbolicSameAsExtended(
            std::fabs(static_cast<double>(k * 0.02L - 100)) + 1)[0];
        ++asked;
    }
    for (std::size_t f = 0; f < quick.size(); ++f)
        EXPECT_GT(quick[f], asked * 9 / 10) << "function " << f;
}

// The rounding test at its ends: 1 - 2^-60 rounds to 1 and lies 2^-54 - 2^-60 above the
// midpoint below 1 (the spacing below a power of two is half the spacing above), which rounds
// to 1 (ties to even). The test widens the bound by 2^-62 of the value for its own rounding: a
// bound that reaches the midpoint with that keeps the result, one that passes it does not.
TEST(RoundingMargin, KeepsAResultOnlyWhileTheBoundStopsShortOfAMidpoint) {
    struct Case {
        extended approx;
        extended bound;
        bool kept;
    };
    const extended belowOne = 1 - 0x1p-60L;
    const extended belowDistance = 0x1p-54L - 0x1p-60L;
    const Case cases[] = {
        {belowOne, belowDistance - 0x1p-62L, true},
        {belowOne, belowDistance - 0x1p-63L, false},
        {-belowOne, belowDistance - 0x1p-62L, true},
        {-belowOne, belowDistance - 0x1p-63L, false},
        // 3 + 2^-53 lies 2^-53 below the midpoint above 3 (the spacing at 3 is 2^-51); the
        // widening is 3 * 2^-62.
        {3 + 0x1p-53L, 0x1p-53L - 0x1p-60L, true},
        {3 + 0x1p-53L, 0x1p-53L - 0x1p-61L, false},
        {3 + 0x1p-52L, 0, false},  // exactly a midpoint
        {0, 0, false},
        {0x1p-1001L, 0, false},  // near the ends of the double range
        {0x1p+1001L, 0, false},
    };
    for (const Case& c : cases) {
        double rounded = 0;
        EXPECT_EQ(roundsAsEveryNeighbour(c.approx, c.bound, rounded), c.kept)
            << std::hexfloat << static_cast<double>(c.approx) << " bound " << c.bound;
        if (c.kept) {
            EXPECT_EQ(rounded, static_cast<double>(c.approx));
        }
    }
}

}  // namespace
}  // namespace zentorak
