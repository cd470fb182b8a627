// The plot renderer: sizes the plot bitmap, draws the axes, their labels and every sample of
// every curve as one pixel in its curve's colour.

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <vector>

#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "ui/kirajzol.h"
#include "ui/plotcolors.h"
#include "ui/plotlabel.h"
#include "ui/plotmapping.h"

namespace zentorak {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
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

// Writes pixels straight into the scan lines; writes outside the bitmap are ignored.
class PixelWriter {
  public:
    explicit PixelWriter(QImage& bitmap)
        : width_(bitmap.width()),
          height_(bitmap.height()),
          stride_(bitmap.bytesPerLine() / static_cast<std::int64_t>(sizeof(QRgb))),
          pixels_(reinterpret_cast<QRgb*>(bitmap.bits())) {}

    void set(std::int64_t column, std::int64_t row, QRgb colour) {
        if (column >= 0 && column < width_ && row >= 0 && row < height_)
            pixels_[row * stride_ + column] = colour;
    }
    // One-pixel lines, both end points included.
    void horizontalLine(std::int64_t row, std::int64_t from, std::int64_t to, QRgb colour) {
        if (row < 0 || row >= height_) return;
        for (std::int64_t c = std::max<std::int64_t>(from, 0); c <= std::min(to, width_ - 1); ++c)
            pixels_[row * stride_ + c] = colour;
    }
    void verticalLine(std::int64_t column, std::int64_t from, std::int64_t to, QRgb colour) {
        if (column < 0 || column >= width_) return;
        for (std::int64_t r = std::max<std::int64_t>(from, 0); r <= std::min(to, height_ - 1); ++r)
            pixels_[r * stride_ + column] = colour;
    }

  private:
    std::int64_t width_;
    std::int64_t height_;
    std::int64_t stride_;
    QRgb* pixels_;
};

// What one render has worked out before the labels and the curves.
struct Frame {
    std::int32_t W;
    std::int32_t H;
    std::int64_t D;
    extended X0;
    extended XR;
    extended xScale;  // XR / W
    extended ymin;
    extended YR;
    std::optional<std::int64_t> R;  // none when the rounded axis row does not fit 32 bits
    std::optional<std::int64_t> C;
};

std::optional<std::int64_t> offset(std::optional<std::int32_t> v, std::int64_t by) {
    if (!v) return std::nullopt;
    return *v + by;
}

QString textOf(double value) {
    return QString::fromStdString(floatToStr(value));
}

// Step 8: the axes as one-pixel black lines from (0, R) to (W, R) and from (C, 0) to (C, H).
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

// Step 9: labelCount + 1 labels on each axis, x labels along the horizontal axis with values
// from X0 to X1, y labels down the vertical axis from ymax to ymin. A negative count draws none.
void drawLabels(QImage& bitmap, const Frame& f, std::int32_t labelCount) {
    if (labelCount < 0) return;
    const extended N = labelCount;
    // The divisions in the order the first label pair needs them, so that their errors come in
    // that order too.
    const extended xStep = divide(f.W, N);
    const extended yStep = divide(f.D, N);
    const extended yScale = divide(f.YR, f.D);
    const std::int64_t xSpacing = nearestInt32(xStep).value();  // |W / N| <= W: always fits
    const std::int64_t ySpacing = nearestInt32(yStep).value();
    if (bitmap.isNull()) return;

    QPainter painter(&bitmap);
    painter.setFont(labelFont());
    const std::int64_t boxHeight = painter.fontMetrics().height();

    const std::int64_t xRow = f.R.value_or(0) - kXLabelRise;
    const std::int64_t yColumn = f.C.value_or(0);
    const bool xLabelsReach = f.R && xRow < f.H && xRow + boxHeight > 0;
    const bool yLabelsReach = f.C && yColumn < f.W;
    std::vector<std::int64_t> xIndices;
    std::vector<std::int64_t> yIndices;
    if (xLabelsReach) addLabelIndices(xIndices, xSpacing, 0, f.W, labelCount);
    if (yLabelsReach) addLabelIndices(yIndices, ySpacing, boxHeight, f.H, labelCount);

    // Both axes' labels in one pass of increasing index, the x label of an index first: where
    // the two kinds overlap the later one covers the earlier.
    std::vector<std::int64_t> order;
    std::set_union(xIndices.begin(), xIndices.end(), yIndices.begin(), yIndices.end(),
                   std::back_inserter(order));
    for (const std::int64_t i : order) {
        if (std::binary_search(xIndices.begin(), xIndices.end(), i)) {
            const double value = static_cast<double>((xStep * i) * f.xScale + f.X0);
            drawLabel(painter, i * xSpacing, xRow, textOf(value));
        }
        if (std::binary_search(yIndices.begin(), yIndices.end(), i)) {
            const double value = static_cast<double>((yStep * (labelCount - i)) * yScale + f.ymin);
            drawLabel(painter, yColumn, i * ySpacing, textOf(value));
        }
    }
}

void plotCurve(lista& points, const PointMapping& mapping, PixelWriter& pixels, QRgb colour) {
    tpont p{};
    points.First();
    for (;;) {
        points.Current(p);
        const std::optional<std::int64_t> column = mapping.column(p.x);
        const std::optional<std::int64_t> row = mapping.row(p.y);
        if (column && row) pixels.set(*column, *row, colour);
        if (points.IsLast()) break;
        points.Next();
    }
}

// Step 10: every point of every curve, curve j (from 1) in colour j mod 4; later pixels cover
// earlier ones.
void plotCurves(QImage& bitmap, const Frame& f, nagylista* curves) {
    if (curves == nullptr) return;
    const std::int32_t count = curves->Count();
    if (count <= 0) return;
    const PointMapping mapping(f.X0, f.xScale, f.ymin, divide(f.YR, f.D), f.D);
    PixelWriter pixels(bitmap);
    curves->First();
    for (std::int32_t j = 1;; ++j) {
        lista* points = nullptr;
        curves->Current(points);
        if (points != nullptr && !points->IsEmpty())
            plotCurve(*points, mapping, pixels, curveRgb(j));
        if (curves->IsLast()) break;
        curves->Next();
    }
}

}  // namespace

void renderPlot(QImage& plotBitmap, std::int32_t W, std::int32_t H, double X0, double X1,
                PlotState& state) {
    sizeKeepingPicture(plotBitmap, W, H);
    if (state.ymin == state.ymax) {
        constexpr extended kWidening = 20;
        state.ymin = storeDouble(state.ymin - kWidening);
        state.ymax = storeDouble(state.ymax + kWidening);
    }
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

    drawAxes(plotBitmap, f);
    drawLabels(plotBitmap, f, state.labelCount);
    plotCurves(plotBitmap, f, state.curves);
}

}  // namespace zentorak
