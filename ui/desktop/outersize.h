#pragma once
// Window positions and sizes as the user sees them: outer, frame and caption included.
// Qt's move() already places the frame's corner; resize() sizes the client area, so the frame
// margins (known once a window manager has framed the window, zero without one) are added here.
// A window that is not on the screen yet has no frame: its outer size is set again when it is
// first exposed, by then framed; its position is asked for again once it is framed.

#include <QRect>
#include <QSize>
#include <QWidget>

namespace zentorak {

QMargins frameMarginsOf(const QWidget* window);
QSize outerSize(const QWidget* window);
void setOuterSize(QWidget* window, int width, int height);
// Moves the frame's corner; a window not framed yet is moved there again once framed.
void moveOuter(QWidget* window, const QPoint& corner);
void setOuterGeometry(QWidget* window, const QRect& outer);

}  // namespace zentorak
