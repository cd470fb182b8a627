// Which focus changes run a window's activation handler: start-up, coming from a modeless
// window of the program, and each showing of a modal window; not coming back from a modal
// window that has closed, nor from another application.

#include <QDialog>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>
#include <QtTest>
#include <map>

#include "runtime/errors.h"
#include "tests/ui/uitest.h"
#include "ui/activation.h"

using zentorak::onFormActivate;
using zentorak::testing::ErrorBoxWatch;
using zentorak::testing::OnModal;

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
void waitForFocus(QWidget* window) {
    QTRY_COMPARE(QGuiApplication::focusWindow(), window->windowHandle());
}

// As a window manager does when a modal window closes: its opener gets focus back.
void giveFocusBack(QWidget* window) {
    window->activateWindow();
    waitForFocus(window);
}

}  // namespace

class ActivationTest : public QObject {
    Q_OBJECT

  private slots:
    void runsAtStartUpOnly() {
        QWidget main;
        Runs runs;
        runs.watch(&main);
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        QCOMPARE(runs.of(&main), 1);

        focusToAnotherApplicationAndBack(&main);
        QCOMPARE(runs.of(&main), 1);
    }

    // Each showing of a modal dialog runs its handler; the window that opened it gets focus
    // back without running its own.
    void aModalDialogRunsEachShowingAndItsOpenerNothing() {
        QWidget main;
        QDialog dialog;
        Runs runs;
        runs.watch(&main);
        runs.watch(&dialog);
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));

        for (int showing = 1; showing <= 2; ++showing) {
            OnModal close([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
            dialog.exec();
            QVERIFY(close.acted());
            QCOMPARE(runs.of(&dialog), showing);
            giveFocusBack(&main);
            QCOMPARE(runs.of(&main), 1);
        }
    }

    // An error box above a modal dialog: closing it returns to the dialog without running the
    // dialog's handler again, and the dialog's opener still counts as its opener afterwards.
    void aMessageBoxAboveAModalDialogRunsNothingOnReturn() {
        QWidget main;
        QDialog dialog;
        Runs runs;
        runs.watch(&main);
        runs.watch(&dialog);
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));

        OnModal inDialog([&](QWidget*) {
            ErrorBoxWatch box(&dialog);
            QMessageBox::critical(&dialog, "t", "m");
            giveFocusBack(&dialog);
            QCOMPARE(runs.of(&dialog), 1);
            dialog.reject();
        });
        dialog.exec();
        QVERIFY(inDialog.acted());
        giveFocusBack(&main);
        QCOMPARE(runs.of(&main), 1);
        QCOMPARE(runs.of(&dialog), 1);
    }

    // A modeless tool window of a modal window (the plot window's legend): switching between
    // the two runs the handler of the window switched to, each time.
    void switchingBetweenAModalWindowAndItsModelessChildRunsBoth() {
        QWidget main;
        QDialog plot;
        QWidget legend(&plot, Qt::Tool | Qt::WindowStaysOnTopHint);
        Runs runs;
        runs.watch(&main);
        runs.watch(&plot);
        runs.watch(&legend);
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));

        OnModal inPlot([&](QWidget*) {
            legend.show();
            waitForFocus(&legend);
            QCOMPARE(runs.of(&legend), 1);
            giveFocusBack(&plot);
            QCOMPARE(runs.of(&plot), 2);
            giveFocusBack(&legend);
            QCOMPARE(runs.of(&legend), 2);
            // The user closes the legend: focus going to the plot window comes from a
            // modeless window.
            legend.close();
            giveFocusBack(&plot);
            QCOMPARE(runs.of(&plot), 3);
            plot.reject();
        });
        plot.exec();
        QVERIFY(inPlot.acted());
        giveFocusBack(&main);
        QCOMPARE(runs.of(&main), 1);
    }

    // A modal window that regained focus from its modeless child still hands focus back to
    // the window that opened it, without running that window's handler.
    void theOpenerOutlivesSwitchesToAChild() {
        QWidget main;
        QDialog plot;
        QWidget legend(&plot, Qt::Tool);
        Runs runs;
        runs.watch(&main);
        runs.watch(&plot);
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));

        OnModal inPlot([&](QWidget*) {
            legend.show();
            waitForFocus(&legend);
            giveFocusBack(&plot);
            legend.hide();
            plot.reject();
        });
        plot.exec();
        QVERIFY(inPlot.acted());
        giveFocusBack(&main);
        QCOMPARE(runs.of(&main), 1);
    }

    // The plot window closes while its legend has focus (the legend hides with it): focus
    // back at the main window runs nothing.
    void closingAModalWindowFromItsChildRunsNothingAtTheOpener() {
        QWidget main;
        QDialog plot;
        QWidget legend(&plot, Qt::Tool);
        Runs runs;
        runs.watch(&main);
        runs.watch(&plot);
        runs.watch(&legend);
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));

        OnModal inPlot([&](QWidget*) {
            legend.show();
            waitForFocus(&legend);
            legend.hide();
            plot.reject();
        });
        plot.exec();
        QVERIFY(inPlot.acted());
        giveFocusBack(&main);
        QCOMPARE(runs.of(&main), 1);
        QCOMPARE(runs.of(&legend), 1);
    }

    // A modal dialog shown again without focus passing through another window in between
    // (no window manager) is a new showing: its handler runs.
    void aModalDialogShownAgainRunsAgain() {
        QDialog dialog;
        Runs runs;
        runs.watch(&dialog);
        for (int showing = 1; showing <= 2; ++showing) {
            OnModal close([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
            dialog.exec();
            QCOMPARE(runs.of(&dialog), showing);
        }
    }

    // The platform can deliver focus to a window after it has been hidden (the plot window,
    // when its legend hides on close): that is no activation, and the return to the opener
    // afterwards still runs nothing.
    void lateFocusAtAHiddenWindowRunsNothing() {
        QWidget main;
        QDialog plot;
        Runs runs;
        runs.watch(&main);
        runs.watch(&plot);
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));

        OnModal close([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
        plot.exec();
        emit qGuiApp->focusWindowChanged(plot.windowHandle());
        QCOMPARE(runs.of(&plot), 1);
        giveFocusBack(&main);
        QCOMPARE(runs.of(&main), 1);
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
        giveFocusBack(&main);
        QCOMPARE(runs, 1);
    }
};

QTEST_MAIN(ActivationTest)
#include "activation_test.moc"
