/*
 * Measures how wide the wide legend has to be and paints the colour stroke in front of a line.
 * Both use the horizontal layout constants of the header, so text and stroke keep their places
 * relative to each other.
 */
#include "ui/plot/widelegend.h"

#include <QFontMetrics>
#include <algorithm>

namespace zentorak {

namespace {
// Room after the longest line, so that its last letter does not touch the frame.
constexpr int kRightMargin = 5;
constexpr int kStrokeThickness = 2;
}  // namespace

int wideLegendOuterWidth(const std::vector<std::string>& lines, const QFont& font,
                         const QMargins& frame, int screenWidth) {
    const QFontMetrics metrics(font);
    int longest = 0;
    for (const std::string& line : lines)
        longest = std::max(longest, metrics.horizontalAdvance(QString::fromStdString(line)));
    // With a longest line of 200 and frame sides of 4, this is 4 + 22 + 200 + 5 + 4 = 235.
    const int wanted = frame.left() + kWideLegendTextLeft + longest + kRightMargin + frame.right();
    return std::min(wanted, screenWidth);
}

void drawLegendStroke(QPainter& painter, int top, int lineHeight, const QColor& colour) {
    const int middle = top + lineHeight / 2;
    // For top 10 and lineHeight 15 the middle is 17, and rows 16 and 17 are filled.
    painter.fillRect(kWideLegendStrokeLeft, middle - kStrokeThickness / 2, kWideLegendStrokeLength,
                     kStrokeThickness, colour);
}

}  // namespace zentorak
