/*
 * Makes the label font and paints a label in two steps, the white box and then the text over it,
 * both measured with the font the painter already has.
 */
#include "ui/plot/plotlabel.h"

#include <QFontMetrics>

namespace zentorak {

namespace {
constexpr int kLabelPointSize = 8;
}  // namespace

QFont labelFont() {
    QFont font(QStringLiteral("Sans Serif"), kLabelPointSize);
    font.setStyleHint(QFont::SansSerif, QFont::NoAntialias);
    return font;
}

void drawLabel(QPainter& painter, std::int64_t column, std::int64_t row, const QString& text) {
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect box(static_cast<int>(column), static_cast<int>(row),
                    metrics.horizontalAdvance(text), metrics.height());
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    // drawText takes the baseline, so the ascent puts the text's top at the box's top.
    painter.drawText(box.left(), box.top() + metrics.ascent(), text);
}

}  // namespace zentorak
