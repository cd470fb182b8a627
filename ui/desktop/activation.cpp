#include "ui/desktop/activation.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "ui/desktop/errorbox.h"

namespace zentorak {

namespace {

// Follows the program's focus window and decides which focus changes are activations that run
// a handler. Each focus change is recorded with the modal window that was up at the time and the
// window that had focus when that modal window was shown (its opener): when the modal window
// has closed, focus coming back to its opener runs nothing, also when a modeless child of the
// modal window (the plot window's legend) had focus last.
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

    void keepOut(QWidget* window) {
        std::erase_if(outside_, [](const QPointer<QWidget>& w) { return w.isNull(); });
        outside_.push_back(QPointer<QWidget>(window));
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched->isWidgetType())
            widgetEvent(static_cast<QWidget*>(watched), event->type());
        else if (event->type() == QEvent::Hide)
            windowHidden(static_cast<QWindow*>(watched));
        return false;
    }

  private:
    struct Registration {
        QPointer<QWidget> window;
        std::function<void()> handler;
    };

    // The program's window that had focus last, as things stood when it gained focus.
    struct FocusRecord {
        bool any = false;  // false until the first of the program's windows has had focus
        QPointer<QWindow> window;
        bool windowHidden = false;  // hidden since: a new showing follows
        bool inModal = false;       // a modal window was up
        QPointer<QWindow> modal;    // that modal window
        bool modalHidden = false;
        QPointer<QWindow> modalOpener;
    };

    struct OpenerEntry {
        QPointer<QWindow> window;  // guards the key against a destroyed window
        QPointer<QWindow> opener;
    };

    explicit ActivationTracker(QObject* parent) : QObject(parent) {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
                &ActivationTracker::focusMovedTo);
    }

    // Showing a window makes it the active one, as on the desktop the program was made for.
    // Without a window manager X11 activates nothing by itself: a window that has not become
    // active by the time the show is done asks for it.
    void widgetEvent(QWidget* window, QEvent::Type type) {
        if (type == QEvent::Show) {
            awaitingActivation_.insert(window);
            QMetaObject::invokeMethod(
                this, [this, guard = QPointer<QWidget>(window)] { activateIfStillWaiting(guard); },
                Qt::QueuedConnection);
        } else if (type == QEvent::WindowActivate || type == QEvent::Hide) {
            awaitingActivation_.remove(window);
        }
    }

    void activateIfStillWaiting(const QPointer<QWidget>& window) {
        if (!window || !awaitingActivation_.remove(window.data())) return;
        if (window->isVisible()) window->activateWindow();
    }

    void windowHidden(QWindow* window) {
        if (window == last_.window) last_.windowHidden = true;
        if (window == last_.modal) last_.modalHidden = true;
        // The window that opened the last modal window has closed as well (an error box over a
        // dialog or over the closing plot window): focus that comes back now comes back to the
        // window that opened that one.
        if (window == last_.modalOpener) last_.modalOpener = openers_.value(window).opener;
        openers_.remove(window);
    }

    bool isOutside(const QWindow* window) const {
        return std::any_of(outside_.begin(), outside_.end(), [window](const QPointer<QWidget>& w) {
            return w && w->windowHandle() == window;
        });
    }

    static bool isTransient(const QWindow* window) {
        return window->type() == Qt::Popup || window->type() == Qt::ToolTip;
    }

    // The modal window that window belongs to: itself, or the one up when it gained focus.
    // (A message box can gain focus before Qt counts it as the active modal widget.)
    static QWindow* modalWindowOf(QWindow* window) {
        if (window->modality() != Qt::NonModal) return window;
        QWidget* modal = QApplication::activeModalWidget();
        return modal ? modal->windowHandle() : nullptr;
    }

    void focusMovedTo(QWindow* now) {
        // Null focus: another application has it, or nothing yet. Menus and tool tips are
        // part of the window they belong to. Focus that arrives late at a window hidden
        // meanwhile (the platform delivers it after the close) is no activation.
        if (!now || isTransient(now) || !now->isVisible() || isOutside(now)) return;
        const FocusRecord previous = last_;
        const bool previousGone = previous.any && (!previous.window || previous.windowHidden);
        if (previous.any && previous.window == now && !previousGone) return;  // another app

        const bool modalClosed = previous.inModal && (!previous.modal || previous.modalHidden);
        const bool backFromModal = modalClosed && previous.modalOpener == now;

        QWindow* modal = modalWindowOf(now);
        last_ = {true, now, false, modal != nullptr, modal, false, openerOf(modal, previous)};
        watchHides(now);
        if (modal) watchHides(modal);

        if (!backFromModal) runHandlerOf(now);
    }

    // A modal window's opener is noted when it first gains focus in a showing: the window that
    // had focus then, or where that one has closed meanwhile, that one's opener.
    QPointer<QWindow> openerOf(QWindow* modal, const FocusRecord& previous) {
        if (!modal) return nullptr;
        for (auto it = openers_.begin(); it != openers_.end();)
            it = it->window.isNull() ? openers_.erase(it) : std::next(it);
        auto known = openers_.find(modal);
        if (known == openers_.end()) {
            const bool previousShown =
                previous.window && !previous.windowHidden && previous.window != modal;
            const QPointer<QWindow> opener = previousShown ? previous.window : previous.modalOpener;
            known = openers_.insert(modal, {QPointer<QWindow>(modal), opener});
        }
        return known->opener;
    }

    void watchHides(QWindow* window) { window->installEventFilter(this); }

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

    std::vector<Registration> registered_;
    std::vector<QPointer<QWidget>> outside_;  // windows that focus moves to as if to another app
    QSet<QWidget*> awaitingActivation_;       // shown, not yet active; entries leave on hide
    QHash<QWindow*, OpenerEntry> openers_;
    FocusRecord last_;
};

}  // namespace

void onFormActivate(QWidget* window, std::function<void()> handler) {
    ActivationTracker::instance().add(window, std::move(handler));
}

void keepOutOfActivation(QWidget* window) {
    ActivationTracker::instance().keepOut(window);
}

}  // namespace zentorak
