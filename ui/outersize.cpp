#include "ui/outersize.h"

#include <QEvent>
#include <QPointer>
#include <QWindow>
#include <optional>

namespace zentorak {

namespace {

bool isExposed(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle && handle->isExposed();
}

void resizeOuter(QWidget* window, const QSize& outer) {
    const QMargins m = frameMarginsOf(window);
    window->resize(outer.width() - m.left() - m.right(), outer.height() - m.top() - m.bottom());
}

// Sets a window's outer size and position again when the window is first exposed after being
// shown: only then has a window manager framed it, so that its frame margins are known, and
// placed it, which overrides a position set before. One per window, a child of it; the last
// size and position asked for win.
class OuterSizeWhenFramed : public QObject {
  public:
    static void requestSize(QWidget* window, const QSize& outer) { of(window)->outer_ = outer; }
    static void requestPosition(QWidget* window, const QPoint& corner) {
        of(window)->corner_ = corner;
    }

  private:
    static OuterSizeWhenFramed* of(QWidget* window) {
        // dynamic_cast, not findChild: without moc data qobject_cast would take any child.
        for (QObject* child : window->children())
            if (auto* pending = dynamic_cast<OuterSizeWhenFramed*>(child)) return pending;
        return new OuterSizeWhenFramed(window);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) {
            watchHandle();
        } else if (watched == handle_ && event->type() == QEvent::Expose && handle_->isExposed()) {
            handle_->removeEventFilter(this);
            if (corner_) window_->move(*corner_);
            if (outer_) resizeOuter(window_, *outer_);
            deleteLater();
        }
        return false;
    }

  private:
    explicit OuterSizeWhenFramed(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
        if (window->isVisible()) watchHandle();
    }

    void watchHandle() {
        handle_ = window_->windowHandle();
        if (handle_) handle_->installEventFilter(this);
    }

    QWidget* window_;
    QPointer<QWindow> handle_;
    std::optional<QSize> outer_;
    std::optional<QPoint> corner_;
};

}  // namespace

QMargins frameMarginsOf(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

QSize outerSize(const QWidget* window) {
    const QMargins m = frameMarginsOf(window);
    return window->size() + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void setOuterSize(QWidget* window, int width, int height) {
    const QSize outer(width, height);
    resizeOuter(window, outer);
    if (!isExposed(window)) OuterSizeWhenFramed::requestSize(window, outer);
}

void moveOuter(QWidget* window, const QPoint& corner) {
    window->move(corner);
    if (!isExposed(window)) OuterSizeWhenFramed::requestPosition(window, corner);
}

void setOuterGeometry(QWidget* window, const QRect& outer) {
    moveOuter(window, outer.topLeft());
    setOuterSize(window, outer.width(), outer.height());
}

}  // namespace zentorak
