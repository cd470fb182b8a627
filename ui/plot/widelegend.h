#pragma once
// The wide legend: a window as wide as its longest formula line needs, each line after a short
// stroke of its curve's colour.

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QPainter>
#include <string>
#include <vector>

namespace zentorak {

// Where the text of a line starts in the wide legend: after the stroke and a gap.
inline constexpr int kWideLegendStrokeLeft = 5;
inline constexpr int kWideLegendStrokeLength = 12;
inline constexpr int kWideLegendTextLeft = kWideLegendStrokeLeft + kWideLegendStrokeLength + 5;

// The outer width that shows the longest line whole in `font`, at most screenWidth.
int wideLegendOuterWidth(const std::vector<std::string>& lines, const QFont& font,
                         const QMargins& frame, int screenWidth);

// A short horizontal stroke in the colour, two pixels thick, in the middle of the line that
// starts at row `top` and is `lineHeight` high.
void drawLegendStroke(QPainter& painter, int top, int lineHeight, const QColor& colour);

}  // namespace zentorak
