// Which focus changes run a window's activation handler: start-up, coming from a modeless
// window of the program, and each showing of a modal window; not coming back from a modal
// window that has closed, nor from another application.

#include <QDialog>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <map>

#include "runtime/errors.h"
#include "tests/ui/uitest.h"
#include "ui/desktop/activation.h"

using zentorak::onFormActivate;
using zentorak::testing::ErrorBoxWatch;
using zentorak::testing::runModal;

namespace {

// Counts the activation handler runs of the windows registered with it.
class Runs {
  public:
    void watch(QWidget* window) {
        onFormActivate(window, [this, window] { ++count_[window]; });
    }
    int of(QWidget* window) const {
        const auto it = count_.find(window);
        return it == count_.end() ? 0 : it->second;
    }

  private:
    std::map<QWidget*, int> count_;
};

// Focus leaves the program for another application and comes back to window, as the
// application sees it: no focus window, then window again.
void focusToAnotherApplicationAndBack(QWidget* window) {
    emit qGuiApp->focusWindowChanged(nullptr);
    emit qGuiApp->focusWindowChanged(window->windowHandle());
}

// Waits until window has the focus. (isActiveWindow is no test: a tool window counts as
// active while its parent is.)
[[nodiscard]] bool waitForFocus(QWidget* window) {
    return QTest::qWaitFor(
        [&] { return QGuiApplication::focusWindow() == window->windowHandle(); });
}

// As a window manager does when a modal window closes: its opener gets focus back.
[[nodiscard]] bool giveFocusBack(QWidget* window) {
    window->activateWindow();
    return waitForFocus(window);
}

// Opens modal and closes it as soon as it is up; true when it was up.
[[nodiscard]] bool openAndClose(QDialog& modal) {
    return runModal(modal, [&] { modal.reject(); });
}

// The main window and a modal window to open above it (a dialog, the plot window), both
// watched.
struct MainAndModal {
    QWidget main;
    QDialog modal;
    Runs runs;

    // Shows the main window; true once it is active, its start-up activation done.
    [[nodiscard]] bool start() {
        runs.watch(&main);
        runs.watch(&modal);
        main.show();
        return QTest::qWaitForWindowActive(&main);
    }

    // Opens the modal window and runs whileUp once it is up; whileUp closes it. Focus then
    // goes back to the main window. True when whileUp ran.
    [[nodiscard]] bool openModalAndReturn(const std::function<void()>& whileUp) {
        const bool ran = runModal(modal, whileUp);
        return giveFocusBack(&main) && ran;
    }
};

}  // namespace

class ActivationTest : public QObject {
    Q_OBJECT

  private slots:
    void runsAtStartUpOnly() {
        MainAndModal windows;
        QVERIFY(windows.start());
        QCOMPARE(windows.runs.of(&windows.main), 1);

        focusToAnotherApplicationAndBack(&windows.main);
        QCOMPARE(windows.runs.of(&windows.main), 1);
    }

    // Each showing of a modal dialog runs its handler; the window that opened it gets focus
    // back without running its own.
    void aModalDialogRunsEachShowingAndItsOpenerNothing() {
        MainAndModal windows;
        QVERIFY(windows.start());
        for (int showing = 1; showing <= 2; ++showing) {
            QVERIFY(openAndClose(windows.modal));
            QCOMPARE(windows.runs.of(&windows.modal), showing);
            QVERIFY(giveFocusBack(&windows.main));
            QCOMPARE(windows.runs.of(&windows.main), 1);
        }
    }

    // An error box above a modal dialog: closing it returns to the dialog without running the
    // dialog's handler again, and the dialog's opener still counts as its opener afterwards.
    void aMessageBoxAboveAModalDialogRunsNothingOnReturn() {
        MainAndModal windows;
        QVERIFY(windows.start());
        const auto inDialog = [&] {
            ErrorBoxWatch box;
            QMessageBox::critical(&windows.modal, "t", "m");
            QVERIFY(giveFocusBack(&windows.modal));
            QCOMPARE(windows.runs.of(&windows.modal), 1);
            windows.modal.reject();
        };
        QVERIFY(windows.openModalAndReturn(inDialog));
        QCOMPARE(windows.runs.of(&windows.main), 1);
        QCOMPARE(windows.runs.of(&windows.modal), 1);
    }

    // A modeless tool window of a modal window (the plot window's legend): switching between
    // the two runs the handler of the window switched to, each time.
    void switchingBetweenAModalWindowAndItsModelessChildRunsBoth() {
        MainAndModal windows;
        QWidget legend(&windows.modal, Qt::Tool | Qt::WindowStaysOnTopHint);
        windows.runs.watch(&legend);
        QVERIFY(windows.start());
        const auto inPlot = [&] {
            legend.show();
            QVERIFY(waitForFocus(&legend));
            QCOMPARE(windows.runs.of(&legend), 1);
            QVERIFY(giveFocusBack(&windows.modal));
            QCOMPARE(windows.runs.of(&windows.modal), 2);
            QVERIFY(giveFocusBack(&legend));
            QCOMPARE(windows.runs.of(&legend), 2);
            // The user closes the legend: focus going to the plot window comes from a
            // modeless window.
            legend.close();
            QVERIFY(giveFocusBack(&windows.modal));
            QCOMPARE(windows.runs.of(&windows.modal), 3);
            windows.modal.reject();
        };
        QVERIFY(windows.openModalAndReturn(inPlot));
        QCOMPARE(windows.runs.of(&windows.main), 1);
    }

    // A modal window that regained focus from its modeless child still hands focus back to
    // the window that opened it, without running that window's handler.
    void theOpenerOutlivesSwitchesToAChild() {
        MainAndModal windows;
        QWidget legend(&windows.modal, Qt::Tool);
        QVERIFY(windows.start());
        const auto inPlot = [&] {
            legend.show();
            QVERIFY(waitForFocus(&legend));
            QVERIFY(giveFocusBack(&windows.modal));
            legend.hide();
            windows.modal.reject();
        };
        QVERIFY(windows.openModalAndReturn(inPlot));
        QCOMPARE(windows.runs.of(&windows.main), 1);
    }

    // The plot window closes while its legend has focus (the legend hides with it): focus
    // back at the main window runs nothing.
    void closingAModalWindowFromItsChildRunsNothingAtTheOpener() {
        MainAndModal windows;
        QWidget legend(&windows.modal, Qt::Tool);
        windows.runs.watch(&legend);
        QVERIFY(windows.start());
        const auto inPlot = [&] {
            legend.show();
            QVERIFY(waitForFocus(&legend));
            legend.hide();
            windows.modal.reject();
        };
        QVERIFY(windows.openModalAndReturn(inPlot));
        QCOMPARE(windows.runs.of(&windows.main), 1);
        QCOMPARE(windows.runs.of(&legend), 1);
    }

    // A modal dialog shown again without focus passing through another window in between
    // (no window manager) is a new showing: its handler runs.
    void aModalDialogShownAgainRunsAgain() {
        QDialog dialog;
        Runs runs;
        runs.watch(&dialog);
        for (int showing = 1; showing <= 2; ++showing) {
            QVERIFY(openAndClose(dialog));
            QCOMPARE(runs.of(&dialog), showing);
        }
    }

    // The platform can deliver focus to a window after it has been hidden (the plot window,
    // when its legend hides on close): that is no activation, and the return to the opener
    // afterwards still runs nothing.
    void lateFocusAtAHiddenWindowRunsNothing() {
        MainAndModal windows;
        QVERIFY(windows.start());
        QVERIFY(openAndClose(windows.modal));
        emit qGuiApp->focusWindowChanged(windows.modal.windowHandle());
        QCOMPARE(windows.runs.of(&windows.modal), 1);
        QVERIFY(giveFocusBack(&windows.main));
        QCOMPARE(windows.runs.of(&windows.main), 1);
    }

    // A failing handler goes to the error box; the box closing does not run it again.
    void aFailingHandlerShowsItsErrorOnce() {
        QWidget main;
        int runs = 0;
        onFormActivate(&main, [&] {
            ++runs;
            throw zentorak::RangeError("Refused");
        });
        ErrorBoxWatch box;
        main.show();
        QTRY_VERIFY(box.shown());
        QCOMPARE(box.text(), QString("Refused."));
        QVERIFY(giveFocusBack(&main));
        QCOMPARE(runs, 1);
    }
};

QTEST_MAIN(ActivationTest)
#include "activation_test.moc"
