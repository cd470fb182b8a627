// The pixels of points placed by comparisons with the cuts against the mapping's own divisions:
// the same pixel, or none, for values on both sides of every cut, at random, and at the edges of
// the number range, over mappings narrow, wide, far from 0 and backwards.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "view/pixellookup.h"

namespace zentorak {
namespace {

struct MappingCase {
    const char* name;
    extended x0;
    extended xScale;
    extended ymin;
    extended yScale;
    std::int64_t bandHeight;
    std::int64_t width;
    std::int64_t height;
};

const MappingCase kMappings[] = {
    {"[-100, 100] x [-1, 1], 800 x 600", -100.0L, 200.0L / 800, -1.0L, 2.0L / 550, 550, 800, 600},
    {"uneven sizes", -180.0L, 360.0L / 799, -3.0L, 7.0L / 311, 311, 799, 361},
    {"a wide window", -1e300L, 2e300L / 800, -1e300L, 2e300L / 550, 550, 800, 600},
    {"narrow windows far from 0", 1e9L, 1e-7L / 800, -1e12L, 1e-6L / 550, 550, 800, 600},
    {"fewer doubles than pixels", 1.0L, 1e-18L, 1.0L, 1e-18L, 150, 200, 200},
    {"band beyond the bitmap", -1.0L, 0.01L, 0.0L, 1.0L / 3, 5000, 300, 40},
    {"backwards", 100.0L, -200.0L / 800, 1.0L, -2.0L / 550, 550, 800, 600},
};

// The pixel as the renderer placed it before the cuts: each coordinate by its division.
std::optional<Pixel> divided(const PointMapping& mapping, const MappingCase& c, double x,
                             double y) {
    const std::optional<std::int64_t> column = mapping.column(x);
    const std::optional<std::int64_t> row = mapping.row(y);
    if (!column || !row || *column < 0 || *column >= c.width || *row < 0 || *row >= c.height)
        return std::nullopt;
    return Pixel{*column, *row};
}

// Values where a column or row of the mapping may change, with their neighbours, and values at
// random over the window and beyond it.
std::vector<double> probes(extended origin, extended scale, std::int64_t count,
                           std::mt19937_64& random) {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> values = {-inf,
                                  inf,
                                  std::numeric_limits<double>::quiet_NaN(),
                                  0.0,
                                  -0.0,
                                  std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::denorm_min()};
    for (std::int64_t i = -3; i <= count + 3; ++i) {
        const auto edge = static_cast<double>(origin + (i - 0.5L) * scale);
        double v = edge;
        for (int ulps = 0; ulps < 3; ++ulps)
            v = std::nextafter(v, -inf);
        for (int ulps = 0; ulps < 7; ++ulps, v = std::nextafter(v, inf))
            values.push_back(v);
    }
    std::uniform_real_distribution<double> spread(-0.2, 1.2);
    for (int i = 0; i < 20000; ++i)
        values.push_back(static_cast<double>(origin + spread(random) * count * scale));
    return values;
}

TEST(PixelLookup, PlacesEveryPointWhereTheDivisionsDo) {
    std::mt19937_64 random(20);
    for (const MappingCase& c : kMappings) {
        SCOPED_TRACE(c.name);
        const PointMapping mapping(c.x0, c.xScale, c.ymin, c.yScale, c.bandHeight);
        const PixelLookup lookup(mapping, c.width, c.height, true);
        const std::vector<double> xs = probes(c.x0, c.xScale, c.width, random);
        // The rows run downwards from the top row's value.
        const std::vector<double> ys =
            probes(c.ymin + (c.bandHeight + kTopRow - c.height + 1) * c.yScale, c.yScale, c.height,
                   random);
        const double steady = static_cast<double>(c.x0 + c.width * c.xScale / 2);
        const double level = static_cast<double>(c.ymin + c.bandHeight * c.yScale / 2);
        std::int64_t differences = 0;
        const auto compare = [&](double x, double y) {
            const std::optional<Pixel> expected = divided(mapping, c, x, y);
            const std::optional<Pixel> got = lookup.pixelOf(x, y);
            const bool same =
                expected.has_value() == got.has_value() &&
                (!expected || (expected->column == got->column && expected->row == got->row));
            if (!same && ++differences <= 5) ADD_FAILURE() << "x " << x << ", y " << y;
        };
        for (const double x : xs)
            compare(x, level);
        for (const double y : ys)
            compare(steady, y);
        for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i)
            compare(xs[i], ys[ys.size() - 1 - i]);
        EXPECT_EQ(differences, 0);
    }
}

// Without the cuts the lookup is the divisions themselves; a plot of few points takes that way.
TEST(PixelLookup, PaysOnlyForManyPoints) {
    EXPECT_FALSE(PixelLookup::pays(10'000, 800, 600));
    EXPECT_TRUE(PixelLookup::pays(1'000'000, 800, 600));
}

}  // namespace
}  // namespace zentorak
