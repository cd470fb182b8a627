/*
 * Derives new value intervals from old ones and leaves the view passed in unchanged: zooming
 * scales a span around an anchor, keys and drags shift it by a fraction of its width. Ends are
 * computed in extended precision and rounded by storeDouble. The zoom functions don't test the
 * floor themselves; a caller asks aboveZoomFloor.
 */
#include "view/viewzoom.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace zentorak {

extended zoomFactor(std::int64_t angleDelta) {
    return std::pow(kNotchFactor, static_cast<extended>(angleDelta) / kWheelNotch);
}

// Span 0 to 10 with anchor 2 and factor 0.8 becomes 0.4 to 8.4: the anchor stays a fifth of the
// way in.
Span zoomedAround(Span span, double anchor, extended factor) {
    // anchor + (end - anchor) * factor keeps anchor where it was: the read-out's inverse mapping
    // gives anchor at the same pixel before and after.
    return {storeDouble(anchor + (extended{span.lo} - anchor) * factor),
            storeDouble(anchor + (extended{span.hi} - anchor) * factor)};
}

Span panned(Span span, extended fraction) {
    const extended shift = (extended{span.hi} - span.lo) * fraction;
    return {storeDouble(span.lo + shift), storeDouble(span.hi + shift)};
}

View zoomedView(const View& view, double anchorX, double anchorY, extended factor) {
    View zoomed{zoomedAround(view.x, anchorX, factor), std::nullopt};
    if (view.y) zoomed.y = zoomedAround(*view.y, anchorY, factor);
    return zoomed;
}

View pannedView(const View& view, std::int32_t columns, std::int32_t rows) {
    View moved{panned(view.x, kPanFraction * columns), view.y};
    if (view.y) moved.y = panned(*view.y, kPanFraction * rows);
    return moved;
}

View draggedView(const View& view, std::int64_t dx, std::int64_t dy, std::int64_t columns,
                 std::int64_t rows) {
    View moved = view;
    if (columns > 0) moved.x = panned(view.x, -static_cast<extended>(dx) / columns);
    // The sign is opposite to that of X because rows count downwards while values grow upwards.
    if (view.y && rows > 0) moved.y = panned(*view.y, static_cast<extended>(dy) / rows);
    return moved;
}

namespace {

// The place of v among all doubles in order: consecutive doubles have consecutive places, and
// -0 and +0 share place 0.
std::int64_t orderedPlace(double v) {
    std::int64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    // Negative doubles grow in magnitude with their bits, so the magnitude is negated to keep the
    // order.
    return bits < 0 ? -(bits & INT64_MAX) : bits;
}

bool enoughDoubles(Span span, std::int64_t pixels) {
    // At least one pixel is assumed, so a zero or negative count cannot make the unsigned product
    // zero or huge.
    return doublesBetween(span.lo, span.hi) >=
           kZoomFloorDoublesPerPixel *
               static_cast<std::uint64_t>(std::max<std::int64_t>(pixels, 1));
}

}  // namespace

std::uint64_t doublesBetween(double lo, double hi) {
    // Unsigned, as the distance between far ends of opposite sign exceeds INT64_MAX; needs lo <=
    // hi.
    return static_cast<std::uint64_t>(orderedPlace(hi)) -
           static_cast<std::uint64_t>(orderedPlace(lo));
}

bool aboveZoomFloor(const View& view, std::int64_t columns, std::int64_t rows) {
    return enoughDoubles(view.x, columns) && (!view.y || enoughDoubles(*view.y, rows));
}

double middleOf(Span span) {
    return storeDouble((extended{span.lo} + span.hi) / 2);
}

}  // namespace zentorak
