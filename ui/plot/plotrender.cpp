// The plot renderer: sizes the plot bitmap, draws the axes, their labels and every sample of
// every curve as one pixel in its curve's colour; opt-in, a grid, round labels with the axes kept
// in view, and curves joined by pixel lines where their formulas prove them continuous.

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "sampling/parallelrun.h"
#include "ui/plot/banddots.h"
#include "ui/plot/pixelwriter.h"
#include "ui/plot/plotcolors.h"
#include "ui/plot/plotlabel.h"
#include "ui/plot/plotrender.h"
#include "view/curvetrace.h"
#include "view/niceaxis.h"
#include "view/pixellookup.h"
#include "view/plotmapping.h"

namespace zentorak {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kGridGrey = 0xFFDCDCDC;
// The x labels stand with their top edge this many rows above the horizontal axis.
constexpr std::int64_t kXLabelRise = 10;

// Sizes the bitmap to W x H in the 32-bit RGB format: the old picture stays in the top-left
// corner (cropped when smaller), added area is white. A size Qt cannot allocate is out of memory.
void sizeKeepingPicture(QImage& bitmap, std::int32_t W, std::int32_t H) {
    const int width = std::max(W, 0);
    const int height = std::max(H, 0);
    if (bitmap.size() == QSize(width, height) && bitmap.format() == QImage::Format_RGB32) return;
    const QImage old = bitmap.convertToFormat(QImage::Format_RGB32);
    QImage sized(width, height, QImage::Format_RGB32);
    if (sized.isNull() && width > 0 && height > 0) throw OutOfMemoryError();
    sized.fill(kWhite);
    const int keptWidth = std::min(width, old.width());
    const int keptHeight = std::min(height, old.height());
    for (int row = 0; row < keptHeight; ++row)
        std::memcpy(sized.scanLine(row), old.constScanLine(row), keptWidth * sizeof(QRgb));
    bitmap = std::move(sized);
}

// What one render has worked out before the labels and the curves.
struct Frame {
    std::int32_t W;   // the bitmap width: the plot window's outer width
    std::int32_t H;   // the bitmap height: the plot window's outer height
    std::int64_t D;   // H - 50: the height of the band between the rows of ymax and ymin
    extended X0;      // the lower end of the X interval
    extended XR;      // the width of the X interval, X1 - X0
    extended xScale;  // X units per column: XR / W
    extended ymin;    // the lower end of the value range
    extended YR;      // the height of the value range, ymax - ymin
    std::optional<std::int64_t> R;  // the horizontal axis row; none when it does not fit 32 bits
    std::optional<std::int64_t> C;  // the vertical axis column; none likewise
};

std::optional<std::int64_t> offset(std::optional<std::int32_t> v, std::int64_t by) {
    if (!v) return std::nullopt;
    return *v + by;
}

QString textOf(double value) {
    return QString::fromStdString(floatToStr(value));
}

// The axes as one-pixel black lines from (0, R) to (W, R) and from (C, 0) to (C, H).
void drawAxes(QImage& bitmap, const Frame& f) {
    PixelWriter pixels(bitmap);
    if (f.R) pixels.horizontalLine(*f.R, 0, f.W, kBlack);
    if (f.C) pixels.verticalLine(*f.C, 0, f.H, kBlack);
}

// The highest label index i (0..count) whose box, at i * spacing along an axis, can still put a
// pixel into [0, limit); the box reaches `extent` pixels along the axis. -1 when none can.
// A spacing of 0 piles every label on one spot: see addLabelIndices.
std::int64_t lastReachingLabel(std::int64_t spacing, std::int64_t extent, std::int64_t limit,
                               std::int32_t count) {
    std::int64_t last = count;
    if (spacing > 0) last = limit > 0 ? (limit - 1) / spacing : -1;
    if (spacing < 0) last = (extent - 1) / -spacing;
    return std::min<std::int64_t>(last, count);
}

// The label indices to draw on one axis, in increasing order. When the rounded spacing is 0
// every label stands on the same spot and each covers the one before; drawing all of them would
// take time in proportion to a label count of up to 2^31, so only the last one of the pile is
// drawn.
void addLabelIndices(std::vector<std::int64_t>& indices, std::int64_t spacing, std::int64_t extent,
                     std::int64_t limit, std::int32_t count) {
    if (spacing == 0) {
        indices.push_back(count);
        return;
    }
    const std::int64_t last = lastReachingLabel(spacing, extent, limit, count);
    for (std::int64_t i = 0; i <= last; ++i)
        indices.push_back(i);
}

// A label's box with its top-left corner at (column, row), clamped to the coordinates Qt takes.
QRect labelBox(std::int64_t column, std::int64_t row, std::int64_t width, std::int64_t height) {
    const auto coordinate = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN / 2, INT_MAX / 2));
    };
    return QRect(coordinate(column), coordinate(row), static_cast<int>(width),
                 static_cast<int>(height));
}

std::int64_t textWidth(const QFontMetrics& metrics, const std::string& text) {
    return metrics.horizontalAdvance(QString::fromStdString(text));
}

struct RoundTicks {
    NiceTicks x;
    NiceTicks y;
};

// One label: where it stands along its axis, in label order, and its text.
struct PlacedLabel {
    std::int64_t index;
    std::int64_t position;  // column of an x label, row of a y label
    QString text;
};

struct LabelLayout {
    std::vector<PlacedLabel> x;
    std::vector<PlacedLabel> y;
    std::int64_t yBoxShift = 0;  // from a y label's position to the top of its box
};

// The plain labels: labelCount + 1 on each axis, x labels with values from X0 to X1 at
// i * nearest(W / labelCount), y labels from ymax down to ymin at i * nearest(D / labelCount).
// The positions step by the rounded spacing while the values step by the exact fraction of the
// interval. A negative count places none.
LabelLayout plainLabels(const Frame& f, std::int32_t labelCount, std::int64_t boxHeight) {
    LabelLayout layout;
    if (labelCount < 0) return layout;
    const extended N = labelCount;
    // The divisions in the order the first label pair needs them, so that their errors come in
    // that order too.
    const extended xStep = divide(f.W, N);
    const extended yStep = divide(f.D, N);
    const extended yScale = divide(f.YR, f.D);
    const std::int64_t xSpacing = nearestInt32(xStep).value();  // |W / N| <= W: always fits
    const std::int64_t ySpacing = nearestInt32(yStep).value();
    std::vector<std::int64_t> xIndices;
    std::vector<std::int64_t> yIndices;
    addLabelIndices(xIndices, xSpacing, 0, f.W, labelCount);
    addLabelIndices(yIndices, ySpacing, boxHeight, f.H, labelCount);
    for (const std::int64_t i : xIndices)
        layout.x.push_back(
            {i, i * xSpacing, textOf(static_cast<double>((xStep * i) * f.xScale + f.X0))});
    for (const std::int64_t i : yIndices)
        layout.y.push_back(
            {i, i * ySpacing,
             textOf(static_cast<double>((yStep * (labelCount - i)) * yScale + f.ymin))});
    return layout;
}

// The round ticks of both axes, each spaced so that no two of its labels come closer than a
// space's width (x labels) or touch (y labels, centred on their rows).
RoundTicks roundTicks(const Frame& f, std::int32_t labelCount, const PointMapping& mapping,
                      const QFontMetrics& metrics) {
    const std::int64_t boxHeight = metrics.height();
    const std::int64_t yBoxShift = -boxHeight / 2;
    const std::int64_t gap = metrics.horizontalAdvance(QLatin1Char(' '));
    const double X1 = static_cast<double>(f.X0 + f.XR);
    const double ymax = static_cast<double>(f.ymin + f.YR);
    RoundTicks ticks;
    ticks.x = spacedTicks(static_cast<double>(f.X0), X1, labelCount, f.W, gap,
                          [&](double value, const std::string& text) -> std::optional<LabelExtent> {
                              const auto column = mapping.column(value);
                              if (!column) return std::nullopt;
                              return LabelExtent{*column, *column + textWidth(metrics, text)};
                          });
    ticks.y = spacedTicks(static_cast<double>(f.ymin), ymax, labelCount, f.D, 0,
                          [&](double value, const std::string&) -> std::optional<LabelExtent> {
                              const auto row = mapping.row(value);
                              if (!row) return std::nullopt;
                              return LabelExtent{*row + yBoxShift, *row + yBoxShift + boxHeight};
                          });
    return ticks;
}

// Readable labels: round values over the X interval and the value range, each at the pixel of
// its value, written with the digits the spacing needs; y labels from the top down, centred on
// their rows. A y label that an x label would cover is left out (at the axes' crossing they
// tell the same), so that no two labels ever overlap.
LabelLayout roundLabels(const Frame& f, std::int32_t labelCount, const PointMapping& mapping,
                        const QFontMetrics& metrics) {
    LabelLayout layout;
    const std::int64_t boxHeight = metrics.height();
    layout.yBoxShift = -boxHeight / 2;  // the text's middle on its value's row
    const auto widthOf = [&](const std::string& text) { return textWidth(metrics, text); };
    const auto [xTicks, yTicks] = roundTicks(f, labelCount, mapping, metrics);
    std::vector<QRect> xBoxes;
    for (std::int64_t i = 0; i < xTicks.count; ++i)
        if (const auto column = mapping.column(xTicks.value(i))) {
            const std::string text = xTicks.text(i);
            layout.x.push_back({i, *column, QString::fromStdString(text)});
            if (f.R)
                xBoxes.push_back(labelBox(*column, *f.R - kXLabelRise, widthOf(text), boxHeight));
        }
    for (std::int64_t i = 0; i < yTicks.count; ++i) {
        const std::int64_t fromTop = yTicks.count - 1 - i;
        const auto row = mapping.row(yTicks.value(fromTop));
        if (!row) continue;
        const std::string text = yTicks.text(fromTop);
        const QRect box =
            labelBox(f.C.value_or(0), *row + layout.yBoxShift, widthOf(text), boxHeight);
        const bool covered = std::any_of(xBoxes.begin(), xBoxes.end(),
                                         [&](const QRect& x) { return x.intersects(box); });
        if (!covered) layout.y.push_back({i, *row, QString::fromStdString(text)});
    }
    return layout;
}

// Light grey lines across the whole bitmap at every label position.
void drawGrid(QImage& bitmap, const Frame& f, const LabelLayout& layout) {
    PixelWriter pixels(bitmap);
    for (const PlacedLabel& label : layout.x)
        pixels.verticalLine(label.position, 0, f.H, kGridGrey);
    for (const PlacedLabel& label : layout.y)
        pixels.horizontalLine(label.position, 0, f.W, kGridGrey);
}

// The x labels along the horizontal axis with their top edge 10 rows above it, the y labels
// down the vertical axis with their left edge on it; labels of an axis that is out of reach are
// not drawn.
void drawLabels(QImage& bitmap, const Frame& f, const LabelLayout& layout) {
    if (bitmap.isNull()) return;
    QPainter painter(&bitmap);
    painter.setFont(labelFont());
    const std::int64_t boxHeight = painter.fontMetrics().height();
    const std::int64_t xRow = f.R.value_or(0) - kXLabelRise;
    const std::int64_t yColumn = f.C.value_or(0);
    const bool xLabelsReach = f.R && xRow < f.H && xRow + boxHeight > 0;
    const bool yLabelsReach = f.C && yColumn < f.W;

    // Both axes' labels in one pass of increasing index, the x label of an index first: where
    // the two kinds overlap the later one covers the earlier.
    auto x = layout.x.begin();
    auto y = layout.y.begin();
    while ((xLabelsReach && x != layout.x.end()) || (yLabelsReach && y != layout.y.end())) {
        const bool xNext = xLabelsReach && x != layout.x.end() &&
                           (!yLabelsReach || y == layout.y.end() || x->index <= y->index);
        if (xNext) {
            drawLabel(painter, x->position, xRow, x->text);
            ++x;
        } else {
            drawLabel(painter, yColumn, y->position + layout.yBoxShift, y->text);
            ++y;
        }
    }
}

// Each point of a curve as one pixel in its colour: by the lookup's cuts where it has them,
// else by the mapping's divisions.
void plotDots(lista& points, const PointMapping& mapping, const PixelLookup& lookup,
              PixelWriter& pixels, QRgb colour) {
    if (!lookup.cut()) {
        for (const tpont& p : points) {
            const std::optional<std::int64_t> column = mapping.column(p.x);
            const std::optional<std::int64_t> row = mapping.row(p.y);
            if (column && row) pixels.set(*column, *row, colour);
        }
        return;
    }
    for (const tpont& p : points) {
        if (const std::optional<Pixel> pixel = lookup.pixelOf(p.x, p.y))
            pixels.set(pixel->column, pixel->row, colour);
    }
}

// Consecutive points of a curve joined by pixel lines in its colour. A segment that spans more
// rows than the bitmap has is a jump (a pole, a step) and stays open, as does one with an end
// beyond 32-bit coordinates; a lone point is one pixel.
void plotJoined(lista& points, const PointMapping& mapping, PixelWriter& pixels, QRgb colour) {
    std::optional<std::int64_t> lastColumn;
    std::optional<std::int64_t> lastRow;
    for (const tpont& p : points) {
        const std::optional<std::int64_t> column = mapping.column(p.x);
        const std::optional<std::int64_t> row = mapping.row(p.y);
        if (column && row) {
            if (lastColumn && lastRow && std::abs(*row - *lastRow) <= pixels.height())
                pixels.line(*lastColumn, *lastRow, *column, *row, colour);
            else
                pixels.set(*column, *row, colour);
        }
        lastColumn = column;
        lastRow = row;
    }
}

// Each point of a curve as one pixel, and the strokes that its formula proves may join them.
// A line that gives no formula keeps its dots alone.
void plotTraced(lista& points, const std::string& formula, const PlotState& state,
                const PointMapping& mapping, const PixelLookup& lookup, PixelWriter& pixels,
                QRgb colour) {
    plotDots(points, mapping, lookup, pixels, colour);
    std::optional<CurveTracer> tracer;
    try {
        tracer.emplace(formula, state.curveRadian, mapping, pixels.height());
    } catch (const Error&) {
        return;
    }
    for (const PixelStroke& s : tracer->strokes(points))
        pixels.line(s.c0, s.r0, s.c1, s.r1, colour);
}

// Every point of every curve, curve j (from 1) in colour j mod 4; later pixels cover earlier
// ones. Joined curves whose formulas the state holds are joined where proven; others by the
// height of their jumps.
void plotCurves(QImage& bitmap, const PointMapping& mapping, const PlotState& state, bool joined) {
    nagylista* curves = state.curves;
    if (curves == nullptr) return;
    const std::int32_t count = curves->Count();
    if (count <= 0) return;
    const bool proven = joined && state.curveFormulas.size() == static_cast<std::size_t>(count);
    PixelWriter pixels(bitmap);
    const bool dots = proven || !joined;
    const bool cut =
        dots && PixelLookup::pays(mostPoints(*curves), bitmap.width(), bitmap.height());
    const PixelLookup lookup(mapping, bitmap.width(), bitmap.height(), cut);
    std::int32_t j = 0;
    for (lista* points : *curves) {
        ++j;
        if (points == nullptr || points->IsEmpty()) continue;
        if (proven)
            plotTraced(*points, state.curveFormulas[j - 1], state, mapping, lookup, pixels,
                       curveRgb(j));
        else if (joined)
            plotJoined(*points, mapping, pixels, curveRgb(j));
        else
            plotDots(*points, mapping, lookup, pixels, curveRgb(j));
    }
}

bool holdsZero(extended lo, extended width) {
    return lo <= 0 && lo + width >= 0;
}

// The frame of a W x H render of [X0, X1] over the state's value range, in the order of its
// divisions (so that their errors come in that order).
Frame frameOf(std::int32_t W, std::int32_t H, double X0, double X1, const PlotState& state,
              const RenderOptions& options) {
    Frame f{};
    f.W = W;
    f.H = H;
    f.D = std::int64_t{H} - kBandInset;
    f.X0 = X0;
    f.XR = extended{X1} - X0;
    f.ymin = state.ymin;
    f.YR = extended{state.ymax} - state.ymin;
    f.R = offset(nearestInt32(divide(f.D, f.YR) * state.ymax), kTopRow);
    f.xScale = divide(f.XR, f.W);
    f.C = offset(nearestInt32(divide(-f.X0, f.xScale)), 0);
    // Readable axes keep both scales in view: an axis whose 0 is out of view runs along the
    // bottom of the band (the row of ymin) or the left edge.
    if (options.readableAxes && !holdsZero(f.ymin, f.YR)) f.R = f.D + kTopRow;
    if (options.readableAxes && !holdsZero(f.X0, f.XR)) f.C = 0;
    return f;
}

std::optional<int> lastDigitOf(const NiceTicks& ticks) {
    if (!(ticks.step > 0)) return std::nullopt;
    return ticks.lastDigit;
}

}  // namespace

ReadableLabelDigits readableLabelDigits(const QImage& plotBitmap, const PlotState& state, double X0,
                                        double X1) {
    if (!(X0 < X1) || state.labelCount < 1) return {};
    try {
        const Frame f = frameOf(state.plotWidth, state.plotHeight, X0, X1, state,
                                RenderOptions{false, false, true});
        const QFontMetrics metrics = plotBitmap.isNull() ? QFontMetrics(labelFont())
                                                         : QFontMetrics(labelFont(), &plotBitmap);
        const PointMapping mapping(f.X0, f.xScale, f.ymin, divide(f.YR, f.D), f.D);
        const RoundTicks ticks = roundTicks(f, state.labelCount, mapping, metrics);
        return {lastDigitOf(ticks.x), lastDigitOf(ticks.y)};
    } catch (const Error&) {
        return {};  // a view without labels; the read-out raises the error itself
    }
}

void renderPlot(QImage& plotBitmap, std::int32_t W, std::int32_t H, double X0, double X1,
                PlotState& state) {
    renderPlot(plotBitmap, W, H, X0, X1, state, RenderOptions{});
}

void renderPlot(QImage& plotBitmap, std::int32_t W, std::int32_t H, double X0, double X1,
                PlotState& state, const RenderOptions& options) {
    sizeKeepingPicture(plotBitmap, W, H);
    if (state.ymin == state.ymax) {
        constexpr extended kWidening = 20;
        state.ymin = storeDouble(state.ymin - kWidening);
        state.ymax = storeDouble(state.ymax + kWidening);
    }
    const Frame f = frameOf(W, H, X0, X1, state, options);

    const auto layOutLabels = [&] {
        const QFontMetrics metrics = plotBitmap.isNull() ? QFontMetrics(labelFont())
                                                         : QFontMetrics(labelFont(), &plotBitmap);
        const std::int64_t boxHeight = plotBitmap.isNull() ? 0 : metrics.height();
        if (!options.readableAxes) return plainLabels(f, state.labelCount, boxHeight);
        return roundLabels(f, state.labelCount,
                           PointMapping(f.X0, f.xScale, f.ymin, divide(f.YR, f.D), f.D), metrics);
    };
    // Without the grid the axes come before the labels' arithmetic, so that a label error
    // leaves the axes drawn; the grid must lie under the axes.
    LabelLayout labels;
    if (options.grid) {
        labels = layOutLabels();
        drawGrid(plotBitmap, f, labels);
        drawAxes(plotBitmap, f);
    } else {
        drawAxes(plotBitmap, f);
        labels = layOutLabels();
    }
    drawLabels(plotBitmap, f, labels);
    if (state.curves == nullptr || state.curves->Count() <= 0) return;
    const PointMapping mapping(f.X0, f.xScale, f.ymin, divide(f.YR, f.D), f.D);
    if (options.connectPoints ||
        !plotDotsInBands(plotBitmap, mapping, *state.curves, samplingThreadCount()))
        plotCurves(plotBitmap, mapping, state, options.connectPoints);
}

}  // namespace zentorak
