#pragma once
// The pixel of a point as PointMapping and the bitmap's edges place it, without a division per
// point: where the mapping is monotone, each axis is cut at the values where its pixel changes,
// and a point is placed by comparing its values with those cuts. Building the cuts costs some
// thousand mappings, so it pays for plots of many points.

#include <cstdint>
#include <optional>
#include <vector>

#include "view/plotmapping.h"

namespace zentorak {

struct Pixel {
    std::int64_t column;
    std::int64_t row;
};

class PixelLookup {
  public:
    // The lookup for a width x height bitmap. Without the cuts (cut false, or a mapping that is
    // not monotone) every point is mapped by its own divisions.
    PixelLookup(const PointMapping& mapping, std::int64_t width, std::int64_t height, bool cut);

    // The pixel that mapping gives (x, y) when it lies inside the bitmap; none otherwise.
    std::optional<Pixel> pixelOf(double x, double y) const {
        if (!cut_) return mappedPixel(x, y);
        if (!columns_.holds(x) || !levels_.holds(y)) return std::nullopt;
        return Pixel{columns_.stepOf(x), height_ - 1 - levels_.stepOf(y)};
    }

    // Whether the points are placed by the cuts.
    bool cut() const { return cut_; }

    // Worth cutting the axes for this many points: the cuts cost a few dozen mappings each.
    static bool pays(std::int64_t points, std::int64_t width, std::int64_t height) {
        return points >= kPointsPerCut * (width + height + 2);
    }

  private:
    static constexpr std::int64_t kPointsPerCut = 64;

    // One axis: starts[i] is the least value whose step (column, or row counted from the bottom)
    // is at least i, for i = 0 .. count; a value is inside when it lies in [starts[0],
    // starts[count]). The guess from the straight line through the cuts is mostly right, and
    // the comparisons that follow make it exact.
    struct Steps {
        std::vector<double> starts;
        double origin = 0;
        double slope = 0;  // steps per unit of value, roughly

        bool holds(double v) const { return v >= starts.front() && v < starts.back(); }
        std::int64_t stepOf(double v) const {
            const auto last = static_cast<std::int64_t>(starts.size()) - 2;
            const double guess = (v - origin) * slope;
            std::int64_t i = 0;  // also for a guess that is not a number
            if (guess >= static_cast<double>(last)) {
                i = last;
            } else if (guess > 0) {
                i = static_cast<std::int64_t>(guess);
            }
            while (v < starts[static_cast<std::size_t>(i)])
                --i;
            while (v >= starts[static_cast<std::size_t>(i) + 1])
                ++i;
            return i;
        }
    };
    template <class StepOf>
    static Steps cutAxis(std::int64_t count, StepOf stepOf);

    std::optional<Pixel> mappedPixel(double x, double y) const {
        const std::optional<std::int64_t> column = mapping_.column(x);
        const std::optional<std::int64_t> row = mapping_.row(y);
        if (!column || !row || *column < 0 || *column >= width_ || *row < 0 || *row >= height_)
            return std::nullopt;
        return Pixel{*column, *row};
    }

    PointMapping mapping_;
    std::int64_t width_;
    std::int64_t height_;
    bool cut_;
    Steps columns_;
    Steps levels_;  // rows counted upwards from the bottom one: they grow with y
};

}  // namespace zentorak
