// "Live plot" through the program's real windows: "Ok" opens the plot beside the main window,
// typing redraws it after the pause, errors go to the status line and dim the picture instead of
// raising a box, a drag pans, a press that stays reads out, the pointer line follows the pointer,
// a newer change wins over an older run; and with the option off the plot is modal as before.

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>
#include <optional>

#include "runtime/messages.h"
#include "runtime/numtext.h"
#include "tests/ui/programfixture.h"
#include "tests/ui/uitest.h"
#include "ui/desktop/viewoptions.h"
#include "ui/uitext.h"

using namespace zentorak;
using namespace zentorak::testing;

namespace {

QAction* livePlotItem(TForm1& form) {
    for (QAction* item : form.Settings1->actions())
        if (item->text() == QLatin1String("Live plot")) return item;
    return nullptr;
}

// A mouse event on the plot's image control, with the buttons held during it.
void mouse(TForm2& window, QEvent::Type type, QPoint at, Qt::MouseButtons held,
           Qt::MouseButton button = Qt::NoButton) {
    QMouseEvent event(type, at, window.Image1->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(window.Image1, &event);
}

// Presses at `from`, moves through `through` and lets go at the last point.
void drag(TForm2& window, QPoint from, const QList<QPoint>& through) {
    mouse(window, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (const QPoint& at : through)
        mouse(window, QEvent::MouseMove, at, Qt::LeftButton);
    mouse(window, QEvent::MouseButtonRelease, through.isEmpty() ? from : through.last(),
          Qt::NoButton, Qt::LeftButton);
}

}  // namespace

class LivePlotTest : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir_;
    std::optional<BlankBitmapDir> dir_;
    std::optional<Program> program_;

    Program& program() { return *program_; }
    LivePlot& live() { return program_->windows.live; }

    // The program with "Live plot" switched on from its menu, and a plot of sin(x) over -10..10
    // in radians opened with "Ok".
    void openLivePlot() {
        program_.emplace();
        QVERIFY(program().started());
        QAction* item = livePlotItem(program().form1);
        QVERIFY(item && item->isCheckable() && !item->isChecked());
        item->trigger();
        QVERIFY(viewOptions().livePlot);
        QVERIFY(program().form1.LiveStatus->isVisible());
        program().form1.RadioButton1->setChecked(true);
        program().type("-10", "10", "1000", "sin(x)");
        QTest::mouseClick(program().form1.button1, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return program().form1.state.resizeArmed; }));
        QVERIFY(!live().busy());
    }

    // Types into the formula box and waits until the change has drawn or failed.
    [[nodiscard]] bool typeFormulas(const QString& text, QSignalSpy& outcome) {
        const qsizetype before = outcome.count();
        program().form1.Memo1->setPlainText(text);
        return QTest::qWaitFor([&] { return outcome.count() > before && !live().busy(); }, 10000);
    }

  private slots:
    void initTestCase() {
        setDecimalSeparator('.');
        QVERIFY(settingsDir_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
        dir_.emplace();
    }
    void cleanupTestCase() { dir_.reset(); }
    void init() {
        QFile::remove(settingsDir_.filePath("Zentorak/Zentorak.conf"));
        setViewOptions({});
    }
    void cleanup() {
        if (program_) program().closePlotWindow();
        program_.reset();
    }

    void okOpensThePlotBesideTheMainWindow() {
        UI_STEP(openLivePlot());
        QVERIFY(program().form2.isVisible());
        QVERIFY(!program().form2.isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(program().form4.isVisible());
        QVERIFY(hasColour(program().form2.shownPicture(), kRedRgb));
        QCOMPARE(program().boxes.count(), 0);
        // The main window takes the focus and the keys while the plot stays open.
        QVERIFY(Program::activate(program().form1));
        QTest::keyClicks(program().form1.Edit4, "0");
        QCOMPARE(program().form1.Edit4->text(), QString("10000"));
    }

    void typingRedrawsWithoutOk() {
        UI_STEP(openLivePlot());
        QSignalSpy redrawn(&live(), &LivePlot::redrawn);
        QVERIFY(qAbs(program().form1.state.ymax - 1) < 1e-3);
        const QRect placed = program().form2.geometry();
        const QImage before = program().form2.shownPicture();

        program().form1.Memo1->setPlainText("sin(x)*2");
        // Nothing is drawn before the pause in typing ends.
        QVERIFY(live().busy());
        QCOMPARE(program().form2.shownPicture(), before);
        QVERIFY(QTest::qWaitFor([&] { return redrawn.count() == 1 && !live().busy(); }));

        QVERIFY(qAbs(program().form1.state.ymax - 2) < 2e-3);
        QVERIFY(program().form2.shownPicture() != before);
        QCOMPARE(program().form2.geometry(), placed);
        QCOMPARE(program().form4.shownLines(), std::vector<std::string>{"sin(x)*2"});
        // What a joined render proves its joins with belongs to the new curves too.
        QCOMPARE(program().form1.state.curveFormulas, std::vector<std::string>{"sin(x)*2"});
        QCOMPARE(program().boxes.count(), 0);

        // The other boxes and switches redraw too: a typed value range.
        program().form1.Edit5->setText("-5");
        program().form1.Edit6->setText("5");
        program().form1.CheckBox1->setChecked(false);
        QVERIFY(QTest::qWaitFor([&] { return redrawn.count() == 2 && !live().busy(); }));
        QCOMPARE(program().form1.state.ymax, 5.0);
    }

    void errorsGoToTheStatusLine() {
        UI_STEP(openLivePlot());
        QSignalSpy redrawn(&live(), &LivePlot::redrawn);
        QSignalSpy failed(&live(), &LivePlot::failed);
        const QImage good = program().form2.shownPicture();

        QVERIFY(typeFormulas("x\nx*x\nsin(", failed));
        const QString status = program().form1.LiveStatus->text();
        QVERIFY2(status.endsWith("3. sor: sin("), qPrintable(status));
        QVERIFY(program().form1.LiveStatus->isVisible());
        QCOMPARE(program().boxes.count(), 0);
        // The last good plot stays, dimmed.
        QVERIFY(program().form2.isOutOfDate());
        QCOMPARE(program().form2.shownPicture(), good);
        QVERIFY(hasColour(good, kRedRgb));
        QVERIFY(!hasColour(pictureOf(program().form2), kRedRgb));

        QVERIFY(typeFormulas("x\nx*x\nsin(x)", redrawn));
        QCOMPARE(program().form1.LiveStatus->text(), QString());
        QVERIFY(!program().form2.isOutOfDate());
        QCOMPARE(program().boxes.count(), 0);

        // "Ok" still shows the box.
        program().form1.Memo1->setPlainText("sin(");
        QTest::mouseClick(program().form1.button1, Qt::LeftButton);
        QVERIFY(program().boxes.waitForMoreThan(0));
    }

    // The run's memory check works off the GUI thread too: its message stands in the status line.
    void outOfMemoryGoesToTheStatusLine() {
        UI_STEP(openLivePlot());
        QSignalSpy failed(&live(), &LivePlot::failed);
        program().form1.Edit4->setText("2000000000");
        QVERIFY(typeFormulas("x\nx*x\nx*x*x", failed));
        QCOMPARE(program().form1.LiveStatus->text(), uiText(messages::kOutOfMemory));
        QVERIFY(program().form2.isOutOfDate());
        QCOMPARE(program().boxes.count(), 0);
    }

    void aDragPansByThePixelsDragged() {
        UI_STEP(openLivePlot());
        program().type("-100", "100", "1000", "sin(x)");
        QSignalSpy redrawn(&live(), &LivePlot::redrawn);
        live().redrawNow();
        QVERIFY(QTest::qWaitFor([&] { return redrawn.count() == 1 && !live().busy(); }));
        QCOMPARE(program().form1.state.plotWidth, 800);

        // A few pixels are no drag: nothing moves and nothing reads out.
        drag(program().form2, {200, 300}, {{203, 302}});
        QCOMPARE(program().form1.Edit2->text(), QString("-100"));
        // 100 pixels right: 100 columns' worth of X (200 / 800 each) to the left.
        drag(program().form2, {200, 300}, {{203, 300}, {250, 300}, {300, 300}});
        QCOMPARE(program().form1.Edit2->text(), QString("-125"));
        QCOMPARE(program().form1.Edit3->text(), QString("75"));
        QCOMPARE(program().boxes.count(), 0);
    }

    void aPressThatStaysReadsOut() {
        UI_STEP(openLivePlot());
        // The formula 0: the axis row 285 of an 800 x 600 plot is drawn across the window.
        QSignalSpy redrawn(&live(), &LivePlot::redrawn);
        QVERIFY(typeFormulas("0", redrawn));
        const std::optional<QPoint> at =
            clientPointShowing({400, 285}, program().form2.copiedSize());
        QVERIFY(at);
        mouse(program().form2, QEvent::MouseButtonPress, *at, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(program().boxes.count(), 0);  // not before the button is let go
        mouse(program().form2, QEvent::MouseButtonRelease, *at, Qt::NoButton, Qt::LeftButton);
        QVERIFY(program().boxes.waitForMoreThan(0));
        QVERIFY2(program().boxes.texts().last().startsWith("lenyomtad: 0 ;"),
                 qPrintable(program().boxes.texts().last()));
    }

    void thePointerLineFollowsThePointer() {
        UI_STEP(openLivePlot());
        QSignalSpy redrawn(&live(), &LivePlot::redrawn);
        QVERIFY(typeFormulas("x\n-x", redrawn));
        QLabel* line = program().form2.PointerLine;
        QVERIFY(line->isVisible());
        // Column 600 of 800 over -10..10 is x = 5; near the top the curve y = x is nearer.
        const std::optional<QPoint> top =
            clientPointShowing({600, 20}, program().form2.copiedSize());
        QVERIFY(top);
        mouse(program().form2, QEvent::MouseMove, *top, Qt::NoButton);
        QString text = line->text();
        QVERIFY2(text.contains(">x = 5   y = "), qPrintable(text));
        QVERIFY2(text.contains("color:#ff0000\">x = 5<"), qPrintable(text));
        // Near the bottom, -x in the second curve's colour, blue.
        const std::optional<QPoint> bottom =
            clientPointShowing({600, 540}, program().form2.copiedSize());
        mouse(program().form2, QEvent::MouseMove, *bottom, Qt::NoButton);
        text = line->text();
        QVERIFY2(text.contains("color:#0000ff\">-x = -5<"), qPrintable(text));
    }

    void theLastChangeWinsOverALargeRun() {
        UI_STEP(openLivePlot());
        QSignalSpy redrawn(&live(), &LivePlot::redrawn);
        program().form1.Edit4->setText("1000000");
        const QString large = "sin(x)\ncos(x)\nsin(x)*cos(x)\nx/10";
        // Each change starts its run at once and cancels the one before; typing goes on.
        QElapsedTimer typing;
        typing.start();
        for (const char* last : {"x/10", "x/5", "x/2"}) {
            program().form1.Memo1->setPlainText(QString(large).replace("x/10", last));
            live().redrawNow();
        }
        QVERIFY2(typing.elapsed() < 100, qPrintable(QString::number(typing.elapsed())));
        QVERIFY(QTest::qWaitFor([&] { return !live().busy(); }, 30000));
        QCOMPARE(redrawn.count(), 1);
        QCOMPARE(program().form4.shownLines().back(), std::string("x/2"));
        QCOMPARE(program().form1.state.ymax, 5.0);
        QCOMPARE(program().boxes.count(), 0);
    }

    void closingEndsTheLivePlot() {
        UI_STEP(openLivePlot());
        program().closePlotWindow();
        QCOMPARE(program().form1.state.curves, nullptr);
        QVERIFY(!program().form2.isLive());
        // Typing with the window closed draws nothing.
        program().form1.Memo1->setPlainText("x");
        QVERIFY(!live().busy());
        // Opened again, it goes when the main window goes.
        QTest::mouseClick(program().form1.button1, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return program().form2.isVisible(); }));
        program().form1.close();
        QVERIFY(!program().form2.isVisible());
        QCOMPARE(program().form1.state.curves, nullptr);
    }

    void withTheOptionOffThePlotIsModal() {
        program_.emplace();
        QVERIFY(program().started());
        QVERIFY(!program().form1.LiveStatus->isVisible());
        program().type("-10", "10", "100", "x");
        bool modal = false;
        const PlotSeen seen = program().pressOk([&] {
            modal =
                program().form2.isModal() && QApplication::activeModalWidget() == &program().form2;
            QVERIFY(!program().form2.PointerLine->isVisible());
        });
        QVERIFY(seen.opened && seen.armed && seen.closed);
        QVERIFY(modal);
        QCOMPARE(program().form1.state.curves, nullptr);
        // Typing after it closed draws nothing either.
        program().form1.Memo1->setPlainText("x*x");
        QVERIFY(!live().busy());
    }
};

QTEST_MAIN(LivePlotTest)
#include "liveplot_test.moc"
