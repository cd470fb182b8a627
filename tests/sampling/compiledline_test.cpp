// The compiled sampling of a line against the definition, which scans, converts and evaluates
// every sample anew: the same points to the bit, the same error at the same sample, the same
// progress-bar position and the same value range.
#include <gtest/gtest.h>

#include "lineoutcome.h"

namespace zentorak {
namespace {

TEST(CompiledSampling, MatchesSamplingEverySampleAnew) {
    const char* const formulas[] = {
        "x",
        "sin(x)*cos(x)/(1+x^2)",
        "sqrt(abs(x))*ln(abs(x)+1)",
        "(x+1)*(x-1)*(x+2)*(x-2)/10",
        "x^2-3*x+1",
        "ln(x)",
        "ln(40-x)",
        "ctg(x)",
        "ch(x*10)",
        "10^(x*4)",
        "(0-2)^x",
        "1/x",
        "(x)",
        "2(3)",
        "2(x+1)",
        "ln(x)(x)",
        "(x+1",
        "x)",
        "2*-3",
        "()",
        "ln(x)*-3",
        "sinh(x)",
        "",
        "2x",
        "5",
    };
    const SampleGrid grids[] = {
        {-100, 0.02, 10000},  // the default run
        {-1, 1, 2},           {-100, 200, 1},
        {0.5, 0.1, 700},       // a block and a half, ending past 40
        {-2, 0.002, 2000},     // passes X = 0, where ctg and ln fail
        {1.7e308, 1e306, 20},  // X itself overflows at the tenth sample
    };
    for (const SampleGrid& grid : grids) {
        for (const char* line : formulas) {
            for (bool radian : {false, true}) {
                for (bool startsRange : {false, true}) {
                    const testing::LineOutcome expected =
                        testing::sampleWith(&sampleLine, line, radian, grid, startsRange);
                    const testing::LineOutcome got =
                        testing::sampleWith(&sampleLineCompiled, line, radian, grid, startsRange);
                    ASSERT_EQ(got, expected)
                        << line << " grid " << grid.xmin << " + k*" << grid.step
                        << ", k<=" << grid.count << (radian ? " radian" : " degrees") << ": "
                        << got.error << " / " << expected.error << ", bar " << got.barPosition
                        << " / " << expected.barPosition << ", points " << got.bits.size() << " / "
                        << expected.bits.size();
                }
            }
        }
    }
}

}  // namespace
}  // namespace zentorak
