#include "ui/desktop/formdesign.h"

#include <QStringList>
#include <algorithm>

namespace zentorak {

namespace {

constexpr char kDesignFamily[] = "MS Sans Serif";

// Where "MS Sans Serif" is missing, the sans-serif fonts nearest to it in width, narrowest
// first: the designed control sizes fit their captions only in a font about as narrow.
void substituteNearestFonts() {
    static const bool done = [] {
        QFont::insertSubstitutions(QString::fromLatin1(kDesignFamily),
                                   {"Microsoft Sans Serif", "Arial", "Liberation Sans", "Helvetica",
                                    "Nimbus Sans", "Nimbus Sans L", "FreeSans", "DejaVu Sans"});
        return true;
    }();
    (void)done;
}

}  // namespace

QFont designFont(int pixelHeight) {
    substituteNearestFonts();
    QFont font(QString::fromLatin1(kDesignFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}

QLabel* placeLabel(QWidget* parent, const char* designerName, const QRect& geometry,
                   const QString& caption, int fontPixels) {
    auto* label = placeControl<QLabel>(parent, designerName, geometry, caption);
    label->setFont(designFont(fontPixels));
    const QSize needed = label->sizeHint();
    label->resize(std::max(geometry.width(), needed.width()),
                  std::max(geometry.height(), needed.height()));
    return label;
}

}  // namespace zentorak
