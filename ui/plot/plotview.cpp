/*
 * Maps between the plot bitmap and the window's client pixels, and turns a press into a text.
 * stretchedCopy and bitmapPixelAt both ask stretchedSourceIndex which bitmap column or row belongs
 * to a client coordinate, so what is shown and what is read out stay in step as long as both keep
 * using it. readOutMessage builds on bitmapPixelAt and writes the values with the digits that
 * readOutDigits gives. No state is kept between calls.
 */
#include "ui/plot/plotview.h"

#include <vector>

#include "runtime/numtext.h"
#include "ui/plot/plotrender.h"
#include "view/niceaxis.h"
#include "view/plotmapping.h"

namespace zentorak {

namespace {
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRgbMask = 0x00FFFFFF;
// The read-out shows this many digits more than the labels.
constexpr int kReadOutExtraDigits = 2;

std::string valueText(double value, std::optional<int> lastDigit) {
    return lastDigit ? roundedText(value, *lastDigit) : floatToStr(value);
}

}  // namespace

ReadOutDigits readOutDigits(const RenderOptions& options, const QImage& plotBitmap,
                            const PlotState& state, double X0, double X1) {
    if (!options.readableAxes) return {};
    const ReadableLabelDigits labels = readableLabelDigits(plotBitmap, state, X0, X1);
    const auto finer = [](std::optional<int> lastDigit) -> std::optional<int> {
        if (!lastDigit) return std::nullopt;
        // The digits are powers of ten, so finer means smaller: labels down to 10^0 give -2, a
        // read-out to hundredths.
        return *lastDigit - kReadOutExtraDigits;
    };
    return {finer(labels.x), finer(labels.y)};
}

QImage stretchedCopy(const QImage& bitmap, QSize copied, QSize client) {
    QImage shown(client, QImage::Format_RGB32);
    shown.fill(kWhite);
    // The loops below index the rows with positions computed for `copied` and read them as arrays
    // of QRgb, so a bitmap of another size or format leaves the picture white.
    if (bitmap.size() != copied || bitmap.format() != QImage::Format_RGB32) return shown;
    // A column's source is the same in each row, so it is looked up once per column.
    std::vector<std::optional<std::int32_t>> sourceColumn(client.width());
    for (int x = 0; x < client.width(); ++x)
        sourceColumn[x] = stretchedSourceIndex(x, copied.width());
    for (int y = 0; y < client.height(); ++y) {
        const std::optional<std::int32_t> sourceRow = stretchedSourceIndex(y, copied.height());
        if (!sourceRow) continue;
        const auto* from = reinterpret_cast<const QRgb*>(bitmap.constScanLine(*sourceRow));
        auto* to = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < client.width(); ++x)
            if (sourceColumn[x]) to[x] = from[*sourceColumn[x]];
    }
    return shown;
}

std::optional<QPoint> bitmapPixelAt(QPoint at, QSize copied) {
    const std::optional<std::int32_t> column = stretchedSourceIndex(at.x(), copied.width());
    const std::optional<std::int32_t> row = stretchedSourceIndex(at.y(), copied.height());
    if (!column || !row) return std::nullopt;
    return QPoint(*column, *row);
}

std::optional<std::string> readOutMessage(const QImage& bitmap, QSize copied, QPoint at,
                                          const PlotState& state, double X0, double X1,
                                          const ReadOutDigits& digits) {
    const std::optional<QPoint> pixel = bitmapPixelAt(at, copied);
    const QPoint valuesAt = pixel.value_or(at);
    const ReadOut values = readOutValues(X0, X1, state.ymin, state.ymax, state.plotWidth,
                                         state.plotHeight, valuesAt.x(), valuesAt.y());
    if (!pixel || !bitmap.valid(*pixel)) return std::nullopt;
    // The alpha bits are masked out, so white is recognised by its colour alone.
    if ((bitmap.pixel(*pixel) & kRgbMask) == (kWhite & kRgbMask)) return std::nullopt;
    return "lenyomtad: " + valueText(values.x, digits.x) + " ; " + valueText(values.y, digits.y);
}

}  // namespace zentorak
