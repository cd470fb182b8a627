/*
 * Decides first how many lines fit the height, then measures their shortened texts to size the
 * box, and last paints frame, strokes and texts in coordinates relative to the box.
 */
#include "ui/plot/picturelegend.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "runtime/errorplace.h"
#include "ui/plot/plotcolors.h"
#include "ui/plot/widelegend.h"

namespace zentorak {

namespace {
// Between the box and the picture's edges, and between the box's frame and its lines.
constexpr int kMargin = 4;
constexpr int kPadding = 3;
}  // namespace

void drawPictureLegend(QImage& picture, const std::vector<std::string>& lines) {
    if (picture.isNull() || lines.empty()) return;
    QPainter painter(&picture);
    const QFontMetrics metrics(painter.font());
    const int lineHeight = std::max(1, metrics.height());
    const int roomForLines = picture.height() - 2 * (kMargin + kPadding);
    // A picture 100 rows high with 16-row lines has 100 - 14 = 86 rows of room, so 5 lines show; a
    // negative room counts as 0 before the cast to unsigned.
    const auto shown =
        std::min(lines.size(), static_cast<std::size_t>(std::max(0, roomForLines) / lineHeight));
    if (shown == 0) return;

    std::vector<QString> texts;
    int widest = 0;
    for (std::size_t i = 0; i < shown; ++i) {
        texts.push_back(QString::fromStdString(shortenedLine(lines[i])));
        widest = std::max(widest, metrics.horizontalAdvance(texts.back()));
    }
    // The cap keeps the left margin too; text wider than the capped box is cut by the clip below.
    const int width =
        std::min(kWideLegendTextLeft + widest + kPadding, picture.width() - 2 * kMargin);
    if (width <= 0) return;
    const QRect box(picture.width() - kMargin - width, kMargin, width,
                    static_cast<int>(shown) * lineHeight + 2 * kPadding);
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    // A one-pixel pen draws past the rectangle's right and bottom by one, hence the -1.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    // Set before the translation, so the clip is in picture coordinates; it keeps strokes and text
    // off the frame.
    painter.setClipRect(box.adjusted(1, 1, -1, -1));
    painter.translate(box.left(), box.top() + kPadding);
    for (std::size_t i = 0; i < shown; ++i) {
        const QColor colour = QColor::fromRgb(curveRgb(static_cast<std::int64_t>(i) + 1));
        const int top = static_cast<int>(i) * lineHeight;
        drawLegendStroke(painter, top, lineHeight, colour);
        painter.setPen(colour);
        painter.drawText(kWideLegendTextLeft, top + metrics.ascent(), texts[i]);
    }
}

}  // namespace zentorak
