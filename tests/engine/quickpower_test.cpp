// Whole powers by multiplication against the definition, e^(n ln|base|) in the extended format:
// the same double wherever the quick way answers, over millions of bases.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

#include "engine/operators.h"

namespace zentorak {
namespace {

TEST(QuickWholePower, GivesTheDoubleOfTheLogarithmRoute) {
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> logMagnitude(-300, 300);
    std::uniform_int_distribution<int> cents(-100000, 100000);
    long typedAnswered = 0;
    long typedAsked = 0;
    for (int i = 0; i < 400000; ++i) {
        // Bases of every size, and the short decimals people type and sample (-100..100).
        const double bases[] = {std::pow(10.0, logMagnitude(random)) * (i % 2 ? -1 : 1),
                                cents(random) / 1000.0, std::bit_cast<double>(random() >> 2)};
        for (double base : bases) {
            for (int n = 1; n <= ops::kMaxQuickExponent; ++n) {
                double quick = 0;
                const bool typed = base == bases[1];
                typedAsked += typed;
                if (!ops::quickWholePower(base, n, quick)) continue;
                typedAnswered += typed;
                Fault fault = Fault::None;
                const double slow = ops::powerByLogarithms(base, n, fault);
                ASSERT_EQ(fault, Fault::None) << base << " ^ " << n;
                ASSERT_EQ(std::bit_cast<std::uint64_t>(quick), std::bit_cast<std::uint64_t>(slow))
                    << base << " ^ " << n << ": " << quick << " / " << slow;
            }
        }
    }
    // For the numbers of everyday plots the quick way must answer most of the time, or it is no
    // quicker.
    EXPECT_GT(typedAnswered, typedAsked * 3 / 4);
}

TEST(QuickWholePower, LeavesOtherExponentsToTheLogarithms) {
    double result = 0;
    for (double exponent : {0.0, 0.5, 2.5, 9.0, -2.0, 1e300}) {
        EXPECT_FALSE(ops::quickWholePower(3.0, exponent, result)) << exponent;
    }
    EXPECT_FALSE(ops::quickWholePower(0.0, 2, result));
    EXPECT_FALSE(ops::quickWholePower(1e300, 4, result));  // near the end of the double range
}

}  // namespace
}  // namespace zentorak
