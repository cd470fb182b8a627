/*
 * Builds the sans-serif font, sized in pixels so that screen DPI leaves it alone.
 */
#include "ui/formdesign.h"

namespace zentorak {

QFont designFont(int pixelHeight) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}

}  // namespace zentorak
