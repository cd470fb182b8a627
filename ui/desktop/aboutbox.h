#pragma once
// The about box: the program's name, version and licence, and the Qt version it runs on.

#include <QString>

class QWidget;

namespace zentorak {

// The box's text (rich text).
QString aboutText();

// Shows the about box modally over parent.
void showAboutBox(QWidget* parent);

}  // namespace zentorak
