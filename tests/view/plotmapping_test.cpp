// The plot's integer arithmetic: rounding to pixel coordinates and the stretched copy's mapping.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>

#include "view/plotmapping.h"

namespace zentorak {
namespace {

struct NearestCase {
    extended value;
    std::optional<std::int32_t> expected;
};

void PrintTo(const NearestCase& c, std::ostream* os) {
    *os << static_cast<double>(c.value);
}

class NearestInt32 : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestInt32, RoundsHalfToEvenWithinThirtyTwoBits) {
    EXPECT_EQ(nearestInt32(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NearestInt32,
    ::testing::Values(NearestCase{80.5L, 80}, NearestCase{81.5L, 82}, NearestCase{-0.5L, 0},
                      NearestCase{-1.5L, -2}, NearestCase{412.5L, 412}, NearestCase{137.5L, 138},
                      NearestCase{552.75L, 553}, NearestCase{-552.25L, -552},
                      NearestCase{0.49999999999999999995L, 0},
                      NearestCase{2147483647.0L, 2147483647},
                      // 2^31 - 0.5 rounds to the even 2^31: out of range.
                      NearestCase{2147483647.5L, std::nullopt},
                      NearestCase{-2147483648.5L, -2147483647 - 1},
                      NearestCase{-2147483649.5L, std::nullopt}, NearestCase{1e30L, std::nullopt},
                      NearestCase{-1e300L, std::nullopt},
                      NearestCase{std::numeric_limits<extended>::quiet_NaN(), std::nullopt}));

struct StretchCase {
    std::int32_t windowIndex;
    std::int32_t size;
    std::optional<std::int32_t> expected;
};

void PrintTo(const StretchCase& c, std::ostream* os) {
    *os << "window pixel " << c.windowIndex << " of " << c.size;
}

class StretchedSourceIndex : public ::testing::TestWithParam<StretchCase> {};

TEST_P(StretchedSourceIndex, WindowPixelShowsTheBitmapPixelUnderItsCentre) {
    EXPECT_EQ(stretchedSourceIndex(GetParam().windowIndex, GetParam().size), GetParam().expected);
}

// Ten bitmap pixels on nine window pixels from 1: bitmap pixel 4 is the one left out.
INSTANTIATE_TEST_SUITE_P(Cases, StretchedSourceIndex,
                         ::testing::Values(StretchCase{0, 10, std::nullopt}, StretchCase{1, 10, 0},
                                           StretchCase{4, 10, 3}, StretchCase{5, 10, 5},
                                           StretchCase{9, 10, 9}, StretchCase{10, 10, std::nullopt},
                                           StretchCase{-1, 10, std::nullopt},
                                           StretchCase{399, 800, 398}, StretchCase{400, 800, 400},
                                           StretchCase{799, 800, 799},
                                           StretchCase{1, 1, std::nullopt}, StretchCase{1, 2, 1},
                                           StretchCase{1, 0, std::nullopt}));

// The X below which a column's samples need no division: every double at or past a column's
// start and below its limit maps to that column, and in a window of many doubles per column the
// limit lies within a third of a column of the column's end, so that most of its samples need
// no division of their own.
TEST(ColumnLimit, BoundsTheColumn) {
    struct Case {
        const char* name;
        extended x0;
        extended xScale;
        bool doublesPerColumn;  // false: one step between doubles spans many columns
    };
    const Case cases[] = {
        {"[-100, 100] over 800 columns", -100.0L, 200.0L / 800, true},
        {"[-180, 180] over 799 columns", -180.0L, 360.0L / 799, true},
        {"a wide window", -1e300L, 2e300L / 800, true},
        {"a narrow window far from 0", 1e9L, 1e-7L / 800, false},
    };
    for (const Case& c : cases) {
        const PointMapping mapping(c.x0, c.xScale, 0.0L, 1.0L, 550);
        for (std::int64_t column = -2; column <= 802; ++column) {
            const double limit = mapping.columnLimit(column);
            if (!std::isfinite(limit)) {
                EXPECT_FALSE(c.doublesPerColumn) << c.name << ", column " << column;
                continue;
            }
            const std::optional<std::int64_t> before =
                mapping.column(std::nextafter(limit, -HUGE_VAL));
            ASSERT_TRUE(before.has_value()) << c.name << ", column " << column;
            EXPECT_LE(*before, column) << c.name << ", column " << column;
            if (!c.doublesPerColumn) continue;
            EXPECT_EQ(before, column) << c.name << ", column " << column;
            const double thirdFurther = limit + static_cast<double>(c.xScale) / 3;
            EXPECT_EQ(mapping.column(thirdFurther), column + 1) << c.name << ", column " << column;
        }
    }
}

// A mapping that runs backwards gives no limit: every sample is placed by its own division.
TEST(ColumnLimit, NoneForABackwardMapping) {
    const PointMapping mapping(100.0L, -200.0L / 800, 0.0L, 1.0L, 550);
    EXPECT_EQ(mapping.columnLimit(400), -HUGE_VAL);
}

}  // namespace
}  // namespace zentorak
