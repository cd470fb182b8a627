/*
 * Drives the helpers that round, store, divide and raise e to a power in extended precision, and
 * checks which results are returned and which raise an error. Faults are recognised by their
 * message text, while underflow has to give a tiny value or zero without an error.
 */
#include "runtime/fpenv.h"

#include <gtest/gtest.h>

#include "pipeline.h"

namespace zentorak {
namespace {

using testing::messageOf;

TEST(FloatingPointEnvironment, RoundingGoesToTheEvenNeighbour) {
    // Ties go to the even side, so 80.5 gives 80 but 81.5 gives 82. The last row is -2^63, the
    // lowest value that fits; +2^63 is one too many and raises an error in the next test.
    const struct {
        extended value;
        std::int64_t rounded;
    } rows[] = {{80.5L, 80}, {81.5L, 82}, {-2.5L, -2},
                {2.6L, 3},   {-0.4L, 0},  {-9223372036854775808.0L, INT64_MIN}};
    for (const auto& row : rows)
        EXPECT_EQ(roundToInt64(row.value), row.rounded);
}

TEST(FloatingPointEnvironment, FaultsRaiseTheirErrors) {
    EXPECT_EQ(messageOf([] { roundToInt64(9223372036854775808.0L); }),
              "Invalid floating point operation");
    // 1e309 is an ordinary finite value in extended, so the overflow arises only when it is
    // narrowed to a double.
    EXPECT_EQ(messageOf([] { storeDouble(1e309L); }), "Floating point overflow");
    EXPECT_EQ(messageOf([] { storeDouble(-1e309L); }), "Floating point overflow");
    EXPECT_EQ(messageOf([] { divide(1, 0); }), "Floating point division by zero");
    EXPECT_EQ(messageOf([] { divide(0, -0.0L); }), "Invalid floating point operation");
    EXPECT_EQ(messageOf([] { expExtended(12000); }), "Floating point overflow");
}

TEST(FloatingPointEnvironment, UnderflowPassesQuietly) {
    // 1e-320 survives as a subnormal double, while 1e-400 lies below the smallest one and becomes
    // zero.
    EXPECT_EQ(storeDouble(1e-320L), 1e-320);
    EXPECT_EQ(storeDouble(1e-400L), 0.0);
    EXPECT_EQ(expExtended(-12000), 0.0L);
    // Just above the double range but rounding to its largest value is no overflow.
    EXPECT_EQ(storeDouble(static_cast<extended>(DBL_MAX) * (1 + 1e-17L)), DBL_MAX);
}

}  // namespace
}  // namespace zentorak
