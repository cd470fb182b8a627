#include "ui/desktop/outersize.h"

#include <QEvent>
#include <QPointer>
#include <QWindow>
#include <optional>
#include <utility>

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

// Under load a window manager can frame and place a window after the program has moved it.
// Until the frame margins are known, Qt sends a move as a request for the client area, not the
// frame, at the position, and caches the position it asked for: the frame ends one frame margin
// off, and a later move to the same position is skipped, since Qt takes the window to be there
// already. So the position is asked for again, straight from the platform window, which always
// sends the request, as soon as the window is on the screen and framed.
bool isFramed(const QWidget* window) {
    return isExposed(window) && !frameMarginsOf(window).isNull();
}

void requestFramePosition(QWidget* window, const QPoint& corner) {
    window->windowHandle()->setFramePosition(corner);
}

// Sets a window's outer size and position again once the window system has put it on the
// screen: the size at its first exposure, when a window manager has framed it so that its frame
// margins are known; the position when the window system first reports it framed, at an exposure
// or a move of its own (without a window manager the margins stay null, and the window stands
// where it was moved anyway). One per window, a child of it; the last size and position asked
// for win.
class PlaceWhenFramed : public QObject {
  public:
    static void requestSize(QWidget* window, const QSize& outer) { of(window)->outer_ = outer; }
    // Asks at once when the window is framed already.
    static void requestPosition(QWidget* window, const QPoint& corner) {
        PlaceWhenFramed* pending = of(window);
        pending->corner_ = corner;
        pending->apply();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            if (event->type() == QEvent::Show) watchHandle();
            if (event->type() == QEvent::Hide) corner_.reset();
            if (event->type() == QEvent::Move && event->spontaneous()) apply();
        } else if (watched == handle_ && event->type() == QEvent::Expose) {
            apply();
        }
        return false;
    }

  private:
    explicit PlaceWhenFramed(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
        if (window->isVisible()) watchHandle();
    }

    // dynamic_cast, not findChild: without moc data qobject_cast would take any child.
    static PlaceWhenFramed* of(QWidget* window) {
        for (QObject* child : window->children())
            if (auto* pending = dynamic_cast<PlaceWhenFramed*>(child)) return pending;
        return new PlaceWhenFramed(window);
    }

    void apply() {
        if (!isExposed(window_)) return;
        if (outer_) resizeOuter(window_, *std::exchange(outer_, std::nullopt));
        if (corner_ && isFramed(window_))
            requestFramePosition(window_, *std::exchange(corner_, std::nullopt));
    }

    void watchHandle() {
        if (handle_) handle_->removeEventFilter(this);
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
    if (!isExposed(window)) PlaceWhenFramed::requestSize(window, outer);
}

void moveOuter(QWidget* window, const QPoint& corner) {
    window->move(corner);
    PlaceWhenFramed::requestPosition(window, corner);
}

void setOuterGeometry(QWidget* window, const QRect& outer) {
    moveOuter(window, outer.topLeft());
    setOuterSize(window, outer.width(), outer.height());
}

}  // namespace zentorak
