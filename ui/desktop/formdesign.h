#pragma once
// What the designed windows share: the design font and placing a control at its designed
// client-area rectangle under its designer name.

#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>

namespace zentorak {

constexpr int kDesignFontPixels = 11;

// "MS Sans Serif" at a height in pixels, or the nearest sans-serif font where it is missing.
QFont designFont(int pixelHeight = kDesignFontPixels);

template <typename Control, typename... Args>
Control* placeControl(QWidget* parent, const char* designerName, const QRect& geometry,
                      Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(QString::fromLatin1(designerName));
    control->setGeometry(geometry);
    return control;
}

// A label keeps its designed top-left corner and grows, where its caption needs it, to show the
// whole caption: the designed size fits the design font, the font in use may be wider.
QLabel* placeLabel(QWidget* parent, const char* designerName, const QRect& geometry,
                   const QString& caption, int fontPixels = kDesignFontPixels);

}  // namespace zentorak
