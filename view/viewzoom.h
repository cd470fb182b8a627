#pragma once
// The arithmetic of zooming and panning the plot: new intervals from a wheel delta or a key,
// around a value that stays in place. No Qt here.

#include <cstdint>
#include <optional>

#include "runtime/fpenv.h"

namespace zentorak {

// One wheel notch, in the angle units of a wheel event.
inline constexpr std::int32_t kWheelNotch = 120;
// One notch towards the screen makes the interval this many times as wide.
inline constexpr extended kNotchFactor = 0.8L;
// The arrow keys move the view by this part of the interval.
inline constexpr extended kPanFraction = 0.1L;

// An interval of values, lo <= hi.
struct Span {
    double lo = 0;
    double hi = 0;
};

// The width factor of a wheel turn: 0.8^(angleDelta / 120), so +120 gives 0.8, -120 gives 1.25
// and a touchpad's partial deltas scale smoothly.
extended zoomFactor(std::int64_t angleDelta);

// The span `factor` times as wide, with `anchor` at the same fraction of it as before: a value
// under the pointer stays under the pointer. Raises "Floating point overflow" for an end beyond
// the double range.
Span zoomedAround(Span span, double anchor, extended factor);

// The span moved by `fraction` of its width (positive: towards higher values).
Span panned(Span span, extended fraction);

// What one step changes: the X interval always, the value range only when it is typed (automatic
// ranging off).
struct View {
    Span x;
    std::optional<Span> y;
};

// A wheel turn or a "+"/"-" key: both spans scaled by factor around the anchor values.
View zoomedView(const View& view, double anchorX, double anchorY, extended factor);

// An arrow key: columns and rows in tenths (-1, 0 or 1 each); rows move the value range only
// when it is typed.
View pannedView(const View& view, std::int32_t columns, std::int32_t rows);

// A drag in the open plot: the picture follows the pointer, so a drag of dx columns to the right
// moves the X interval left by dx columns' worth (a column is width / columns), and a drag of dy
// rows down moves a typed value range up by dy rows' worth (a row is height / rows). A view
// without columns or rows stays as it is.
View draggedView(const View& view, std::int64_t dx, std::int64_t dy, std::int64_t columns,
                 std::int64_t rows);

// Zooming in stops where a pixel would span fewer than this many doubles: beyond it the samples
// of a curve would fall on steps of double precision, and the picture show them as stairs.
inline constexpr std::uint64_t kZoomFloorDoublesPerPixel = 4096;

// How many doubles lie in [lo, hi], lo itself not counted: 0 for lo == hi, 1 from a double to
// the next one. Counts across 0 as well (-0 and +0 are one value).
std::uint64_t doublesBetween(double lo, double hi);

// True when the view holds at least kZoomFloorDoublesPerPixel doubles per pixel column of the
// X interval and, where the value range is typed, per row of the band.
bool aboveZoomFloor(const View& view, std::int64_t columns, std::int64_t rows);

// The middle of a span, for the keys that zoom around the centre.
double middleOf(Span span);

}  // namespace zentorak
