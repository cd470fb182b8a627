#pragma once
// The axis label as the renderer draws it: a number text in the default font, black on an
// opaque white box whose top-left corner is the given point.

#include <QFont>
#include <QPainter>
#include <QString>
#include <cstdint>

namespace zentorak {

// An 8-point sans-serif face without antialiasing, so that label pixels are black or white.
QFont labelFont();

// Draws text with the painter's font; the box is as wide as the text and as high as the font.
void drawLabel(QPainter& painter, std::int64_t column, std::int64_t row, const QString& text);

}  // namespace zentorak
