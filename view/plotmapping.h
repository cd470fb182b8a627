#pragma once
// The arithmetic that places values on the plot bitmap and reads them back: the renderer's
// point mapping, the stretched copy onto the window, and the click read-out. No Qt here.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

#include "runtime/fpenv.h"

namespace zentorak {

// The band between the rows of ymax and ymin is the bitmap height less this.
inline constexpr std::int32_t kBandInset = 50;
// The row of ymax.
inline constexpr std::int32_t kTopRow = 10;

namespace detail {

// Below this magnitude a value is rounded; beyond it no 32-bit coordinate can come out.
inline constexpr extended kRoundable = 4294967296.0L;  // 2^32

// v (|v| < 2^32) rounded to an integer, to nearest with ties to even: v + 1.5 * 2^63 keeps no
// fraction bits in the 64-bit significand, so the addition rounds and the subtraction is exact.
// (The library's nearbyint saves and restores the floating-point environment: some 100 ns.)
inline extended roundedToIntegral(extended v) {
    constexpr extended kRounder = 0x1.8p63L;
    return (v + kRounder) - kRounder;
}

inline std::optional<std::int32_t> asInt32(extended integral) {
    // Out through a double (exact below 2^53): that conversion does not switch the x87 unit's
    // rounding mode as a direct one does.
    const auto r = static_cast<std::int64_t>(static_cast<double>(integral));
    if (r < INT32_MIN || r > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(r);
}

}  // namespace detail

// v rounded to the nearest integer, a tie to the even one; none when that integer does not fit
// 32 signed bits (such a coordinate is never inside a bitmap).
inline std::optional<std::int32_t> nearestInt32(extended v) {
    if (!(std::fabs(v) < detail::kRoundable)) return std::nullopt;  // not a number included
    return detail::asInt32(detail::roundedToIntegral(v));
}

// The renderer's mapping of sample values to bitmap pixels (inline: it runs for every point):
//   column = nearest((x - x0) / xScale)            with xScale = XR / W
//   row    = D - nearest((y - ymin) / yScale) + 10 with yScale = YR / D
class PointMapping {
  public:
    PointMapping(extended x0, extended xScale, extended ymin, extended yScale,
                 std::int64_t bandHeight)
        : x0_(x0), xScale_(xScale), ymin_(ymin), yScale_(yScale), bandHeight_(bandHeight) {}

    std::optional<std::int64_t> column(double x) const {
        const std::optional<std::int32_t> c = nearestInt32((x - x0_) / xScale_);
        if (!c) return std::nullopt;
        return *c;
    }
    // An X below which every x whose column is at least c lies in column c: the samples of one
    // column need no division each, as the column grows with x. -infinity where no such X is
    // sure (a mapping that runs backwards, or a boundary that the arithmetic cannot place).
    double columnLimit(std::int64_t c) const {
        if (!(xScale_ > 0)) return -HUGE_VAL;
        for (const extended part : {0.5L, 0.25L}) {
            const auto limit = static_cast<double>(x0_ + (c + part) * xScale_);
            const std::optional<std::int64_t> before = column(std::nextafter(limit, -HUGE_VAL));
            if (std::isfinite(limit) && before && *before <= c) return limit;
        }
        return -HUGE_VAL;
    }
    // The column of x held to [-1, width], as clampedRow holds the row. x is a number.
    std::int64_t clampedColumn(double x, std::int64_t width) const {
        const std::optional<std::int64_t> c = column(x);
        if (!c) return (x - x0_) / xScale_ > 0 ? width : -1;
        return std::clamp<std::int64_t>(*c, -1, width);
    }
    // True when the column never falls and the row never rises as the value grows, over every
    // number and both infinities: finite origins and finite, positive scales.
    bool monotone() const {
        return std::isfinite(x0_) && std::isfinite(ymin_) && std::isfinite(xScale_) &&
               std::isfinite(yScale_) && xScale_ > 0 && yScale_ > 0;
    }
    std::optional<std::int64_t> row(double y) const {
        const std::optional<std::int32_t> r = nearestInt32((y - ymin_) / yScale_);
        if (!r) return std::nullopt;
        return bandHeight_ - *r + kTopRow;
    }
    // The row of y held to [-1, height]: a value beyond the bitmap lands just outside it, above
    // or below, so that a line towards it leaves through the edge. y is a number.
    std::int64_t clampedRow(double y, std::int64_t height) const {
        const std::optional<std::int64_t> r = row(y);
        if (!r) return (y - ymin_) / yScale_ > 0 ? -1 : height;
        return std::clamp<std::int64_t>(*r, -1, height);
    }

  private:
    extended x0_;
    extended xScale_;  // never 0: the render has raised its division error before
    extended ymin_;
    extended yScale_;          // never 0 either
    std::int64_t bandHeight_;  // D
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
