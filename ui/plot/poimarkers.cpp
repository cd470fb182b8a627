/*
 * Places marked points on the plot bitmap and finds the one nearest a press. Drawing and searching
 * both build their mapping with mappingOf and turn points into pixels with placed, so a press is
 * measured against the same positions that were drawn, provided that both get the same bitmap
 * size, X range and state. A point that cannot be placed is skipped by both.
 */
#include "ui/plot/poimarkers.h"

#include <QPainter>
#include <cmath>

#include "ui/plot/plotcolors.h"
#include "view/plotmapping.h"

namespace zentorak {

namespace {

constexpr int kMarkRadius = 3;
// A press this near a mark (in pixels, each way) reads it out.
constexpr std::int64_t kPressReach = 5;

// The renderer's mapping for this bitmap; none where the render would have divided by zero.
std::optional<PointMapping> mappingOf(const QImage& bitmap, double X0, double X1,
                                      const PlotState& state) {
    // D is the divisor of the value range, as the bitmap width is of the X range; the differences
    // below are taken in extended, before rounding to double could make two close limits equal.
    const std::int64_t D = std::int64_t{bitmap.height()} - kBandInset;
    const extended XR = extended{X1} - X0;
    const extended YR = extended{state.ymax} - state.ymin;
    if (bitmap.width() <= 0 || D == 0 || XR == 0 || YR == 0) return std::nullopt;
    return PointMapping(X0, XR / bitmap.width(), state.ymin, YR / D, D);
}

struct Placed {
    std::int64_t column;
    std::optional<std::int64_t> row;  // none for a pole: its line runs the whole height
};

// A pole needs a column alone, so its p.y is not mapped; another kind of point is dropped when
// either coordinate has no pixel.
std::optional<Placed> placed(const PointMapping& mapping, const MarkedPoint& p) {
    const auto column = mapping.column(p.x);
    if (!column) return std::nullopt;
    if (p.kind == MarkKind::Pole) return Placed{*column, std::nullopt};
    const auto row = mapping.row(p.y);
    if (!row) return std::nullopt;
    return Placed{*column, *row};
}

}  // namespace

void drawMarkedPoints(QImage& bitmap, const std::vector<MarkedPoint>& points, double X0, double X1,
                      const PlotState& state) {
    const std::optional<PointMapping> mapping = mappingOf(bitmap, X0, X1, state);
    if (!mapping || points.empty()) return;
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // Widened by the radius, so a ring whose centre is just outside still shows its visible part:
    // on a bitmap 800 wide, centres from -3 to 802 are drawn.
    const QRect inside =
        bitmap.rect().adjusted(-kMarkRadius, -kMarkRadius, kMarkRadius, kMarkRadius);
    for (const MarkedPoint& p : points) {
        const std::optional<Placed> at = placed(*mapping, p);
        if (!at) continue;
        if (at->column < inside.left() || at->column > inside.right()) continue;
        // The range check above has to come first: the 64-bit column is sure to fit an int after
        // it.
        const int column = static_cast<int>(at->column);
        if (!at->row) {
            painter.setPen(QPen(QColor(curveRgb(p.line)), 1, Qt::DashLine));
            painter.drawLine(column, 0, column, bitmap.height() - 1);
            continue;
        }
        if (*at->row < inside.top() || *at->row > inside.bottom()) continue;
        painter.setPen(QPen(QColor(curveRgb(p.line)), 1));
        painter.drawEllipse(QPoint(column, static_cast<int>(*at->row)), kMarkRadius, kMarkRadius);
    }
}

std::optional<std::string> markedPointAt(const QImage& bitmap,
                                         const std::vector<MarkedPoint>& points, QPoint pixel,
                                         double X0, double X1, const PlotState& state) {
    const std::optional<PointMapping> mapping = mappingOf(bitmap, X0, X1, state);
    if (!mapping) return std::nullopt;
    const MarkedPoint* nearest = nullptr;
    std::int64_t nearestDistance = 0;
    for (const MarkedPoint& p : points) {
        const std::optional<Placed> at = placed(*mapping, p);
        if (!at) continue;
        const std::int64_t dx = std::abs(at->column - pixel.x());
        const std::int64_t dy = at->row ? std::abs(*at->row - pixel.y()) : 0;
        // The larger of the two offsets counts, so the reach is a square: a mark at (100, 50) is 4
        // away from a press at (104, 47), while a pole at column 103 is 1 away and wins.
        const std::int64_t distance = std::max(dx, dy);
        // Equal distances keep the earlier point of the list.
        if (distance > kPressReach || (nearest && distance >= nearestDistance)) continue;
        nearest = &p;
        nearestDistance = distance;
    }
    if (!nearest) return std::nullopt;
    return nearest->readOut;
}

}  // namespace zentorak
