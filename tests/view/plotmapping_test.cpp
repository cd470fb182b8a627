// The plot's integer arithmetic: rounding to pixel coordinates and the stretched copy's mapping.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zentorak
