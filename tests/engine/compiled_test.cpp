// The compiled formula against the definition: scanning, converting and evaluating anew per X.
#include "engine/compiled.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "pipeline.h"

namespace zentorak {
namespace {

using testing::Outcome;
using testing::outcomeOf;

// An entry needs no expected result, because both tests work it out through the slow pipeline at
// run time. Entries that fail are as useful as those that succeed: the error text is compared
// along with the value, so a formula that fails in both ways but with different messages still
// breaks the test.
const char* const kFormulas[] = {
    // well formed
    "x",
    "5",
    "-x^2",
    "x^2-3*x+1",
    "sin(x)",
    "cos(x)",
    "tg(x)",
    "ctg(x)",
    "sin(x)*cos(x)/(1+x^2)",
    "sqrt(abs(x))*ln(abs(x)+1)",
    "(x+1)*(x-1)*(x+2)*(x-2)/10",
    "ln(x)",
    "sg(x)",
    "ch(x)",
    "sh(x/10)",
    "th(x)",
    "cth(x)",
    "sqrt(x)",
    "abssqrt(x)",
    "x^x",
    "(0-2)^x",
    "x^(0-3)",
    "(0-x)^2.5",
    "1/x",
    "x/0",
    "2^3^2",
    "x^sinx",
    "10^(x*4)",
    "ch(x*10)",
    "x*x*x*x*x*x*x*x*1e300",
    // no operator, unclosed or unmatched parentheses, operands side by side
    "(x)",
    "2(3)",
    "((x))",
    "2(x+1)",
    "2(ln(x))",
    "ln(x)(x)",
    "ln(x)*1(x)",
    "(x+1",
    "1+(2",
    "2*(x+1",
    "x)",
    "x(x+1)",
    "(2+3)x",
    // malformed: errors of the scanner and of the evaluator, some after a fault
    "sincosx",
    "2*-3",
    "2^-1",
    "()",
    "+",
    "(1+2)*",
    "ln(x)*-3",
    "1/ln(x)*-x",
    "sinh(x)",
    "",
    "   ",
    "2x",
    "x + 1",
    "pi",
};

// X values like a run's, over an interval that reaches the faults of the table's formulas.
std::vector<double> sampleXs(double xmin, double xmax, int n) {
    std::vector<double> xs;
    // The cast comes first so that the subtraction and the division both run in extended. Samples
    // start one step after xmin and end at xmax: -1 to 1 with n = 2 has a step of 1 and gives 0
    // and 1, and n = 1 gives xmax alone.
    const extended step = (static_cast<extended>(xmax) - xmin) / n;
    for (int k = 1; k <= n; ++k)
        xs.push_back(static_cast<double>(k * step + xmin));
    return xs;
}

TEST(CompiledFormula, MatchesThePerSamplePipelineSampleBySample) {
    const std::vector<double> xs = sampleXs(-100, 100, 1000);
    for (const char* line : kFormulas) {
        for (bool radian : {false, true}) {
            // One object serves all the samples of a setting, so anything that a sample, even a
            // failing one, leaves behind in it would show up as a mismatch at a later X.
            CompiledFormula formula(line);
            for (double x : xs) {
                const Outcome expected =
                    outcomeOf([&] { return testing::evaluated(line, x, radian); });
                const Outcome got = outcomeOf([&] { return formula.evaluate(x, radian); });
                ASSERT_EQ(got, expected) << line << " at x = " << x << " radian " << radian << ": "
                                         << got.error << " / " << expected.error;
            }
        }
    }
}

TEST(CompiledFormula, BlocksStopAtTheFirstFailingSampleWithItsError) {
    // The short runs reach the ends of the block logic: -1 to 1 in two samples starts at X = 0,
    // where ln(x) fails at once and the count must be 0, and the last run has a single sample.
    for (const auto& [xmin, xmax, n] :
         {std::tuple{-100.0, 100.0, 10000}, {0.5, 80.0, 700}, {-1.0, 1.0, 2}, {-100.0, 100.0, 1}}) {
        const std::vector<double> xs = sampleXs(xmin, xmax, n);
        for (const char* line : kFormulas) {
            CompiledFormula formula(line);
            std::vector<double> ys(xs.size());
            const std::size_t done = formula.evaluateBlock(xs.data(), ys.data(), xs.size(), false);

            std::size_t k = 0;
            Outcome expected;
            for (; k < xs.size(); ++k) {
                expected = outcomeOf([&] { return testing::evaluated(line, xs[k], false); });
                if (!expected.error.empty()) break;
                // Comparing bits tells 0 from -0, which == would not. Only results before the
                // first failure are checked; what ys holds from there on is left open.
                ASSERT_EQ(std::bit_cast<std::uint64_t>(ys[k]), expected.bits)
                    << line << " at x = " << xs[k];
            }
            ASSERT_EQ(done, k) << line;
            // When k reaches the end no sample failed, so there is no failure to raise and
            // raiseFailure is not called.
            if (k < xs.size()) {
                EXPECT_EQ(testing::messageOf([&] { formula.raiseFailure(); }), expected.error)
                    << line;
            }
        }
    }
}

}  // namespace
}  // namespace zentorak
