#pragma once
// The arithmetic that places values on the plot bitmap and reads them back: the renderer's
// point mapping, the stretched copy onto the window, and the click read-out. No Qt here.

#include <cstdint>
#include <optional>

#include "runtime/fpenv.h"

namespace zentorak {

// The band between the rows of ymax and ymin is the bitmap height less this.
inline constexpr std::int32_t kBandInset = 50;
// The row of ymax.
inline constexpr std::int32_t kTopRow = 10;

// v rounded to the nearest integer, a tie to the even one; none when that integer does not fit
// 32 signed bits (such a coordinate is never inside a bitmap).
std::optional<std::int32_t> nearestInt32(extended v);

// The renderer's mapping of sample values to bitmap pixels:
//   column = nearest((x - x0) / xScale)            with xScale = XR / W
//   row    = D - nearest((y - ymin) / yScale) + 10 with yScale = YR / D
struct PointMapping {
    extended x0;
    extended xScale;
    extended ymin;
    extended yScale;
    std::int64_t bandHeight;  // D

    std::optional<std::int64_t> column(double x) const {
        const std::optional<std::int32_t> c = nearestInt32((x - x0) / xScale);
        if (!c) return std::nullopt;
        return *c;
    }
    std::optional<std::int64_t> row(double y) const {
        const std::optional<std::int32_t> r = nearestInt32((y - ymin) / yScale);
        if (!r) return std::nullopt;
        return bandHeight - *r + kTopRow;
    }
};

// The bitmap is copied stretched onto the window: all `size` pixels of a row (or column) land on
// size - 1 window pixels starting at window pixel 1. Answers the bitmap index shown at window
// pixel `windowIndex`, none where no bitmap pixel lands (window pixel 0 and from `size` on).
// Each window pixel shows the bitmap pixel under its centre, so exactly one bitmap index near
// the middle is not shown.
std::optional<std::int32_t> stretchedSourceIndex(std::int32_t windowIndex, std::int32_t size);

// The values that a press on bitmap pixel (column, row) reports: the inverse of the renderer's
// mapping for the plot window's stored size,
//   x = (XR / plotWidth) * column + X0
//   y = (YR / (plotHeight - 50)) * (plotHeight - 40 - row) + ymin.
// Raises the floating-point errors of the divisions (plotWidth 0, plotHeight 50).
struct ReadOut {
    double x;
    double y;
};
ReadOut readOutValues(double X0, double X1, double ymin, double ymax, std::int32_t plotWidth,
                      std::int32_t plotHeight, std::int32_t column, std::int32_t row);

}  // namespace zentorak
