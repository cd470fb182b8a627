// The pointer read-out's nearest curve and its value at the pointer's X.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "view/curvenear.h"

namespace zentorak {
namespace {

// Lines sampled at x = 1, 2, ..., 10 (xmin 0, step 1): y = x and y = -x.
std::unique_ptr<nagylista> twoLines() {
    auto curves = std::make_unique<nagylista>();
    for (const double sign : {1.0, -1.0}) {
        auto points = std::make_unique<lista>();
        for (int k = 1; k <= 10; ++k)
            points->Add(tpont{double(k), sign * k});
        curves->Add(points.release());
    }
    return curves;
}

TEST(NearestCurve, TheLineNearestThePointAtTheNearestSample) {
    const auto curves = twoLines();
    struct Case {
        double x, y;
        std::size_t line;
        double sampleX, value;
    };
    const Case cases[] = {
        {3.2, 2, 0, 3, 3},        // above the axis: y = x
        {3.6, -1, 1, 4, -4},      // below: y = -x, at the nearer sample 4
        {-50, 0, 0, 1, 1},        // left of the samples: the first one, equal distance: line 0
        {1e300, -3, 1, 10, -10},  // far right: the last sample
    };
    for (const Case& c : cases) {
        const auto found = nearestCurveAt(*curves, 0, 1, c.x, c.y);
        ASSERT_TRUE(found) << c.x;
        EXPECT_EQ(found->line, c.line) << c.x;
        EXPECT_EQ(found->x, c.sampleX) << c.x;
        EXPECT_EQ(found->y, c.value) << c.x;
    }
}

TEST(NearestCurve, NothingToReadOut) {
    const nagylista none;
    EXPECT_FALSE(nearestCurveAt(none, 0, 1, 3, 3));
    const auto curves = twoLines();
    EXPECT_FALSE(nearestCurveAt(*curves, 0, 0, 3, 3));
    EXPECT_FALSE(nearestCurveAt(*curves, 0, 1, std::nan(""), 3));
}

}  // namespace
}  // namespace zentorak
