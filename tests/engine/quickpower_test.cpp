// Whole powers by multiplication against the definition, e^(n ln|base|) in the extended format:
// the same double wherever the quick way answers, over millions of bases.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

#include <limits>
#include <vector>

#include "engine/blockpower.h"
#include "engine/vectorlanes.h"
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

// "^" over a block: the one-sample doubles and faults for bases of every size and exponents
// whole and not, the exponents changing within a quad, the result written over the bases.
TEST(BlockPower, GivesTheOneSampleDoublesAndFaults) {
    std::mt19937_64 random(20261217);
    std::uniform_real_distribution<double> logMagnitude(-320, 320);
    std::uniform_int_distribution<int> cents(-100000, 100000);
    const double specials[] = {0.0,  -0.0, std::numeric_limits<double>::quiet_NaN(), HUGE_VAL,
                               -HUGE_VAL, std::numeric_limits<double>::denorm_min(), 1e300, -1};
    const double exponents[] = {1, 2, 3, 4, 5, 6, 7, 8, 2, 2, 3, 9, 0.5, -2, 0, 2.5};
    std::vector<double> bases, powers;
    for (int i = 0; i < 300000; ++i) {
        const double base = i % 3 == 0   ? std::pow(10.0, logMagnitude(random)) * (i % 2 ? -1 : 1)
                            : i % 3 == 1 ? cents(random) / 1000.0
                                         : std::bit_cast<double>(random());
        bases.push_back(i % 97 == 0 ? specials[(i / 97) % std::size(specials)] : base);
        // Runs of one exponent, as a constant gives, broken now and then within a quad.
        powers.push_back(exponents[(i / 64 + (i % 61 == 0)) % std::size(exponents)]);
    }
    std::vector<double> out(bases);
    std::vector<Fault> faults(bases.size(), Fault::None);
    blockpower::toPowerBlock(false, out.data(), powers.data(), out.data(), faults.data(),
                             out.size());
    int differences = 0;
    for (std::size_t i = 0; i < bases.size() && differences < 5; ++i) {
        Fault fault = Fault::None;
        const double expected = ops::toPower(false, bases[i], powers[i], fault);
        const bool same =
            std::bit_cast<std::uint64_t>(out[i]) == std::bit_cast<std::uint64_t>(expected) ||
            (out[i] != out[i] && expected != expected);
        if (same && faults[i] == fault) continue;
        ++differences;
        ADD_FAILURE() << std::hexfloat << bases[i] << " ^ " << powers[i] << ": " << out[i]
                      << " fault " << static_cast<int>(faults[i]) << ", one sample: " << expected
                      << " fault " << static_cast<int>(fault);
    }
    // Squares and cubes of the default run's X nearly all go the quick way.
    if (!vectorlanes::available()) return;
    constexpr int kSamples = 10000;
    std::vector<double> xs(kSamples);
    for (int k = 1; k <= kSamples; ++k)
        xs[k - 1] = static_cast<double>(k * (200.0L / kSamples) - 100);
    for (double n : {2.0, 3.0}) {
        const std::vector<double> exponent(kSamples, n);
        EXPECT_GT(blockpower::quickPowers(xs.data(), exponent.data(), kSamples), 8500u) << n;
    }
}

}  // namespace
}  // namespace zentorak
