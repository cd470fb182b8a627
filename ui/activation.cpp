#include "ui/activation.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWindow>
#include <vector>

#include "ui/errorbox.h"

namespace zentorak {

namespace {

// Follows the program's focus window and decides which focus changes are activations that run
// a handler. A modal window remembers the window that had focus when it first gained focus (its
// opener); when it closes, focus coming back to that opener runs nothing.
class ActivationTracker : public QObject {
  public:
    static ActivationTracker& instance() {
        static QPointer<ActivationTracker> tracker;
        if (!tracker) tracker = new ActivationTracker(qApp);
        return *tracker;
    }

    void add(QWidget* window, std::function<void()> handler) {
        std::erase_if(registered_, [](const Registration& r) { return r.window.isNull(); });
        window->installEventFilter(this);
        registered_.push_back({QPointer<QWidget>(window), std::move(handler)});
    }

  protected:
    // Showing a window makes it the active one, as on the desktop the program was made for.
    // Without a window manager X11 activates nothing by itself: a window that has not become
    // active by the time the show is done asks for it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show) {
            awaitingActivation_.insert(window);
            QMetaObject::invokeMethod(
                this, [this, guard = QPointer<QWidget>(window)] { activateIfStillWaiting(guard); },
                Qt::QueuedConnection);
        } else if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Hide) {
            awaitingActivation_.remove(window);
        }
        return false;
    }

  private:
    struct Registration {
        QPointer<QWidget> window;
        std::function<void()> handler;
    };

    // The program's window that had focus last, as it was when it gained focus.
    struct FocusRecord {
        bool any = false;  // false until the first of the program's windows has had focus
        QPointer<QWindow> window;
        bool modal = false;
        QPointer<QWindow> opener;
    };

    explicit ActivationTracker(QObject* parent) : QObject(parent) {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                &ActivationTracker::focusMovedTo);
    }

    void activateIfStillWaiting(const QPointer<QWidget>& window) {
        if (!window || !awaitingActivation_.remove(window.data())) return;
        if (window->isVisible()) window->activateWindow();
    }

    static bool isTransient(const QWindow* window) {
        return window->type() == Qt::Popup || window->type() == Qt::ToolTip;
    }

    void focusMovedTo(QWindow* now) {
        // Null focus: another application has it, or nothing yet. Menus and tool tips are
        // part of the window they belong to.
        if (!now || isTransient(now)) return;
        const FocusRecord previous = last_;
        if (previous.any && previous.window == now) return;  // back from another application

        forgetClosedWindows();
        const bool previousClosed =
            previous.any && (!previous.window || !previous.window->isVisible());
        const bool backFromModal = previousClosed && previous.modal && previous.opener == now;

        // The opener is the window that had focus when this one first gained it in its showing.
        auto known = openers_.find(now);
        if (known == openers_.end())
            known = openers_.insert(now, {QPointer<QWindow>(now), previous.window});
        last_ = {true, now, now->modality() != Qt::NonModal, known->opener};

        if (!backFromModal) runHandlerOf(now);
    }

    // A window that has closed (hidden or destroyed) gets a new opener when shown again.
    void forgetClosedWindows() {
        for (auto it = openers_.begin(); it != openers_.end();) {
            if (!it->window || !it->window->isVisible())
                it = openers_.erase(it);
            else
                ++it;
        }
    }

    void runHandlerOf(QWindow* now) {
        for (const Registration& r : registered_) {
            if (r.window && r.window->windowHandle() == now) {
                // A copy: the handler may register windows, which can move the list.
                const std::function<void()> handler = r.handler;
                runHandler(r.window, handler);
                return;
            }
        }
    }

    struct OpenerEntry {
        QPointer<QWindow> window;  // guards the key against a destroyed window
        QPointer<QWindow> opener;
    };

    std::vector<Registration> registered_;
    QSet<QWidget*> awaitingActivation_;  // shown, not yet active; entries leave on hide
    QHash<QWindow*, OpenerEntry> openers_;
    FocusRecord last_;
};

}  // namespace

void onFormActivate(QWidget* window, std::function<void()> handler) {
    ActivationTracker::instance().add(window, std::move(handler));
}

}  // namespace zentorak
