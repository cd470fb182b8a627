#include "ui/outersize.h"

#include <QWindow>

namespace zentorak {

QMargins frameMarginsOf(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QSize outerSize(const QWidget* window) {
    const QMargins m = frameMarginsOf(window);
    return window->size() + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void setOuterSize(QWidget* window, int width, int height) {
    const QMargins m = frameMarginsOf(window);
    window->resize(width - m.left() - m.right(), height - m.top() - m.bottom());
}

void setOuterGeometry(QWidget* window, int left, int top, int width, int height) {
    window->move(left, top);
    setOuterSize(window, width, height);
}

}  // namespace zentorak
