// Sine and cosine four samples at a time against the one-sample way: the same doubles and faults
// for every kind of sample, the quick way taken for nearly every everyday sample, and its error
// bound checked against MPFR at both ends of the enclosure it claims.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/blocktrig.h"
#include "engine/language.h"
#include "engine/vectorlanes.h"

namespace zentorak {
namespace {

struct Function {
    const char* name;
    EvaluateOne one;
    EvaluateBlock block;
    bool cosine;
};
const Function kFunctions[] = {
    {"sin", ops::sine, blocktrig::sineBlock, false},
    {"cos", ops::cosine, blocktrig::cosineBlock, true},
};

// The samples of every kind, in an order that puts each kind in every lane of a quad.
std::vector<double> samplesOfEveryKind() {
    std::vector<double> samples = {0.0,
                                   -0.0,
                                   std::numeric_limits<double>::quiet_NaN(),
                                   -std::numeric_limits<double>::quiet_NaN(),
                                   HUGE_VAL,
                                   -HUGE_VAL,
                                   std::numeric_limits<double>::denorm_min(),
                                   0x1p-1000,
                                   -0x1p-960,
                                   0x1p-30,
                                   0x1p20,
                                   -0x1p20,
                                   0x1.0000000000001p20,
                                   0x1p26,
                                   1e300,
                                   90,
                                   180,
                                   -270,
                                   45,
                                   30,
                                   360 * 1000.0,
                                   std::numeric_limits<double>::max()};
    std::mt19937_64 random(20261217);
    std::uniform_int_distribution<int> exponent(-40, 27);
    std::uniform_real_distribution<double> significand(1, 2);
    for (int i = 0; i < 200000; ++i) {
        const double magnitude = std::ldexp(significand(random), exponent(random));
        samples.push_back(i % 2 != 0 ? -magnitude : magnitude);
        samples.push_back(std::bit_cast<double>(random()));
        // Next to multiples of pi/256 and of pi/2, where the reduced angle is smallest.
        const auto k = static_cast<std::int64_t>(random() % (1 << 27)) - (1 << 26);
        double near = static_cast<double>(static_cast<extended>(k) * 0.01227184630308512984L);
        for (int step = static_cast<int>(random() % 4); step > 0; --step)
            near = std::nextafter(near, -HUGE_VAL);
        samples.push_back(near);
        samples.push_back(static_cast<double>(static_cast<extended>(k >> 7) *
                                              1.5707963267948966192L));
        samples.push_back(static_cast<double>(static_cast<std::int64_t>(random() % 100000)) / 4);
    }
    return samples;
}

TEST(BlockTrigonometry, GivesTheOneSampleDoublesAndFaultsForEveryKindOfSample) {
    const std::vector<double> samples = samplesOfEveryKind();
    for (const Function& f : kFunctions) {
        for (bool radian : {true, false}) {
            // Blocks of every length up to a few quads, and one long one, written over the input
            // as the compiled formula does when a function's result takes its operand's slot.
            for (std::size_t length : {std::size_t{1}, std::size_t{2}, std::size_t{3},
                                       std::size_t{5}, std::size_t{7}, samples.size()}) {
                std::vector<double> out(samples);
                std::vector<Fault> faults(samples.size(), Fault::None);
                for (std::size_t start = 0; start < samples.size(); start += length) {
                    const std::size_t n = std::min(length, samples.size() - start);
                    f.block(radian, nullptr, out.data() + start, out.data() + start,
                            faults.data() + start, n);
                }
                int differences = 0;
                for (std::size_t i = 0; i < samples.size() && differences < 5; ++i) {
                    Fault fault = Fault::None;
                    const double expected = f.one(radian, 0, samples[i], fault);
                    const bool same =
                        std::bit_cast<std::uint64_t>(out[i]) ==
                            std::bit_cast<std::uint64_t>(expected) ||
                        (out[i] != out[i] && expected != expected);
                    if (same && faults[i] == fault) continue;
                    ++differences;
                    ADD_FAILURE() << f.name << (radian ? " radian" : " degrees") << "("
                                  << std::hexfloat << samples[i] << "): " << out[i] << " fault "
                                  << static_cast<int>(faults[i]) << ", one sample: " << expected
                                  << " fault " << static_cast<int>(fault) << " (block of "
                                  << std::dec << length << ")";
                }
            }
        }
    }
}

// A sample's earlier fault stays the first: the block never clears or overwrites it.
TEST(BlockTrigonometry, KeepsAnEarlierFault) {
    const double samples[] = {1, 2, 3, std::numeric_limits<double>::quiet_NaN(), 5};
    double out[5];
    Fault faults[5] = {Fault::Overflow, Fault::None, Fault::ZeroDivide, Fault::None, Fault::None};
    blocktrig::sineBlock(false, nullptr, samples, out, faults, 5);
    EXPECT_EQ(faults[0], Fault::Overflow);
    EXPECT_EQ(faults[1], Fault::None);
    EXPECT_EQ(faults[2], Fault::ZeroDivide);
    EXPECT_EQ(faults[3], Fault::InvalidOp);
    EXPECT_EQ(faults[4], Fault::None);
}

// The default run's samples and a wide spread of radians nearly all take the quick way.
TEST(BlockTrigonometry, TakesTheQuickWayForNearlyEverySample) {
    if (!vectorlanes::available()) GTEST_SKIP() << "no AVX2 and FMA here";
    std::vector<double> defaultRun;
    for (int k = 1; k <= 10000; ++k)
        defaultRun.push_back(static_cast<double>(k * (200.0L / 10000) - 100));
    std::vector<double> wide;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> angle(-1e6, 1e6);
    for (int i = 0; i < 10000; ++i)
        wide.push_back(angle(random));
    for (const Function& f : kFunctions) {
        EXPECT_GE(blocktrig::quickSamples(f.cosine, false, defaultRun.data(), defaultRun.size()),
                  9800u)
            << f.name;
        EXPECT_GE(blocktrig::quickSamples(f.cosine, true, wide.data(), wide.size()), 9800u)
            << f.name;
    }
}

// The degree conversion, where it answers, is the extended path's stored angle.
TEST(BlockTrigonometry, ConvertsDegreesToTheStoredAngle) {
    if (!vectorlanes::available()) GTEST_SKIP() << "no AVX2 and FMA here";
    std::mt19937_64 random(11);
    std::uniform_int_distribution<int> exponent(-50, 40);
    std::uniform_real_distribution<double> significand(1, 2);
    int answered = 0;
    constexpr int kSamples = 200000;
    for (int i = 0; i < kSamples; ++i) {
        const double r = std::ldexp(significand(random), exponent(random));
        double angle = 0;
        if (!blocktrig::quickDegreesToAngle(r, angle)) continue;
        ++answered;
        Fault fault = Fault::None;
        ASSERT_EQ(angle, static_cast<double>(ops::angle(false, r, fault))) << std::hexfloat << r;
    }
    EXPECT_GT(answered, kSamples * 99 / 100);
}

// The claimed enclosure [hi + small - bound, hi + small + bound] holds the true sine or cosine,
// as MPFR gives it at 256 bits, at both ends.
TEST(BlockTrigonometry, EnclosureHoldsTheTrueValue) {
    if (!vectorlanes::available()) GTEST_SKIP() << "no AVX2 and FMA here";
    mpfr_t a, value, low, high;
    for (mpfr_ptr v : {a, value, low, high})
        mpfr_init2(v, 256);
    std::mt19937_64 random(13);
    std::uniform_int_distribution<int> exponent(-60, 19);
    std::uniform_real_distribution<double> significand(1, 2);
    double worst = 0;  // the largest error seen, in units of the bound
    for (int i = 0; i < 300000; ++i) {
        double x = std::ldexp(significand(random), exponent(random));
        if (i % 3 == 1) {
            // Next to a multiple of pi/256, the table's own angles.
            const auto k = static_cast<std::int64_t>(random() % (1 << 27)) - (1 << 26);
            x = static_cast<double>(static_cast<extended>(k) * 0.01227184630308512984L);
        }
        if (i % 2 != 0) x = -x;
        for (const Function& f : kFunctions) {
            const blocktrig::Enclosure e = blocktrig::enclosureOf(x, f.cosine);
            if (!e.answered) continue;
            mpfr_set_d(a, x, MPFR_RNDN);
            (f.cosine ? mpfr_cos : mpfr_sin)(value, a, MPFR_RNDN);
            // low = hi + small - bound and high = hi + small + bound, exactly at 256 bits.
            mpfr_set_d(low, e.hi, MPFR_RNDN);
            mpfr_add_d(low, low, e.small, MPFR_RNDN);
            mpfr_set(high, low, MPFR_RNDN);
            mpfr_sub_d(low, low, e.bound, MPFR_RNDN);
            mpfr_add_d(high, high, e.bound, MPFR_RNDN);
            ASSERT_TRUE(mpfr_lessequal_p(low, value) && mpfr_lessequal_p(value, high))
                << f.name << "(" << std::hexfloat << x << ")";
            mpfr_sub(low, value, high, MPFR_RNDN);
            mpfr_add_d(low, low, e.bound, MPFR_RNDN);  // value - (hi + small)
            worst = std::max(worst, std::fabs(mpfr_get_d(low, MPFR_RNDN)) / e.bound);
        }
    }
    for (mpfr_ptr v : {a, value, low, high})
        mpfr_clear(v);
    mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
    RecordProperty("worstErrorOverBound", std::to_string(worst));
    // The bound allows four times the worked-out error; the errors seen stay well within it.
    EXPECT_LT(worst, 0.5);
}

}  // namespace
}  // namespace zentorak
