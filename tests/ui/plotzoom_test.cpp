// Zoom and pan in the open plot window, through the real windows: the wheel keeps the value
// under the pointer, the keys step and go home, turns that come together make one step, a step
// that fails puts everything back, and the read-out follows the new interval.

#include <QWheelEvent>
#include <QtTest>
#include <optional>

#include "runtime/numtext.h"
#include "tests/ui/plotfixture.h"
#include "tests/ui/programfixture.h"
#include "tests/ui/uitest.h"
#include "ui/desktop/viewoptions.h"
#include "view/viewzoom.h"

using namespace zentorak;
using namespace zentorak::testing;

namespace {

// The formula "0" with automatic ranging: the value range is widened to -20..20 at every step,
// so the horizontal axis stays on bitmap row 285 of an 800 x 600 plot and a press anywhere on it
// reads out.
constexpr int kAxisRow = 285;

// A wheel turn over the plot, delivered where the pointer is: to Image1, the mouse target.
void turnWheel(TForm2& window, QPoint at, int angleDelta) {
    QWheelEvent turn(at, window.mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.Image1, &turn);
}

// The client point showing bitmap column `column` of the axis row.
QPoint onAxis(Program& program, int column) {
    const std::optional<QPoint> at =
        clientPointShowing({column, kAxisRow}, outerSize(&program.form2));
    return at.value_or(QPoint(-1, -1));
}

// The X of a press at a client point, from the read-out's message; none when no message came.
std::optional<double> readOutX(Program& program, QPoint at) {
    const qsizetype before = program.boxes.count();
    QTest::mousePress(program.form2.Image1, Qt::LeftButton, {}, at);
    if (!program.boxes.waitForMoreThan(before)) return std::nullopt;
    const QString text = program.boxes.texts().last();
    const QString x = text.section(QLatin1String(": "), 1).section(QLatin1String(" ; "), 0, 0);
    return strToFloat(x.toStdString());
}

QString interval(Program& program) {
    return program.form1.Edit2->text() + " .. " + program.form1.Edit3->text();
}

// Waits until the interval boxes read differently from `before`.
[[nodiscard]] bool stepped(Program& program, const QString& before, int timeoutMs = 5000) {
    return QTest::qWaitFor([&] { return interval(program) != before; }, timeoutMs);
}

// How long a check that no step comes waits for one: many times a step's own time.
constexpr int kNoStepWaitMs = 500;

// Every event waiting, and the work they post (the merged wheel step), done.
void drainEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

}  // namespace

class PlotZoomTest : public QObject {
    Q_OBJECT

    std::optional<BlankBitmapDir> dir_;

  private slots:
    void initTestCase() {
        setDecimalSeparator('.');
        dir_.emplace();
    }
    void cleanupTestCase() { dir_.reset(); }

    // A notch at column 600 (X = 50): the interval becomes 0.8 times as wide around 50, and a
    // press at the same point reads out 50 again. A notch back makes it 1.25 times as wide.
    void wheelKeepsTheValueUnderThePointer() {
        Program program;
        program.type("-100", "+100", "1000", "0");
        const PlotSeen plot = program.pressOk([&] {
            const QPoint at = onAxis(program, 600);
            const std::optional<double> before = readOutX(program, at);
            QVERIFY(before.has_value());
            QCOMPARE(*before, 50.0);

            turnWheel(program.form2, at, 120);
            QVERIFY(stepped(program, "-100 .. 100"));
            QCOMPARE(interval(program), QString("-70 .. 90"));
            const std::optional<double> after = readOutX(program, at);
            QVERIFY(after.has_value());
            QVERIFY2(std::abs(*after - 50.0) < 1e-9, qPrintable(QString::number(*after, 'g', 17)));
            QVERIFY(program.form2.isVisible());

            turnWheel(program.form2, at, -120);
            QVERIFY(stepped(program, "-70 .. 90"));
            QCOMPARE(interval(program), QString("-100 .. 100"));
        });
        QVERIFY(plot.opened && plot.armed && plot.closed);
    }

    // Turns that arrive before the step runs make one step of their summed angle, around the
    // last pointer position: +120 at X = -50 and -120 at X = 50 cancel; then +120, -120, +120
    // (the last at X = 0) are one notch in around 0. Separate steps would move the interval.
    void turnsThatComeTogetherMakeOneStep() {
        Program program;
        program.type("-100", "+100", "1000", "0");
        const PlotSeen plot = program.pressOk([&] {
            turnWheel(program.form2, onAxis(program, 200), 120);
            turnWheel(program.form2, onAxis(program, 600), -120);
            // No step may come of them, not even a late one: a bounded wait for any change.
            QVERIFY(!stepped(program, "-100 .. 100", kNoStepWaitMs));

            turnWheel(program.form2, onAxis(program, 200), 120);
            turnWheel(program.form2, onAxis(program, 600), -120);
            turnWheel(program.form2, onAxis(program, 400), 120);
            QVERIFY(stepped(program, "-100 .. 100"));
            drainEvents();
            QCOMPARE(interval(program), QString("-80 .. 80"));
        });
        QVERIFY(plot.opened && plot.closed);
    }

    // The keys, one after another from -100..100; Home goes back to the view the window opened
    // with, and Escape still closes the window.
    void keysStepAndGoHome() {
        Program program;
        program.type("-100", "+100", "1000", "x");
        const PlotSeen plot = program.pressOk([&] {
            struct Key {
                Qt::Key key;
                Qt::KeyboardModifiers modifiers;
                QString interval;
            };
            const Key keys[] = {
                {Qt::Key_Plus, Qt::NoModifier, "-80 .. 80"},
                {Qt::Key_Minus, Qt::NoModifier, "-100 .. 100"},
                {Qt::Key_Equal, Qt::NoModifier, "-80 .. 80"},
                {Qt::Key_Plus, Qt::KeypadModifier, "-64 .. 64"},
                {Qt::Key_Right, Qt::NoModifier, "-51.2 .. 76.8"},
                {Qt::Key_Left, Qt::NoModifier, "-64 .. 64"},
                {Qt::Key_Left, Qt::NoModifier, "-76.8 .. 51.2"},
                {Qt::Key_Home, Qt::NoModifier, "-100 .. 100"},
            };
            for (const Key& k : keys) {
                QTest::keyClick(&program.form2, k.key, k.modifiers);
                QCOMPARE(interval(program), k.interval);
            }
            // With automatic ranging Up and Down have no range to move.
            QTest::keyClick(&program.form2, Qt::Key_Up);
            QCOMPARE(interval(program), QString("-100 .. 100"));
            QTest::keyClick(&program.form2, Qt::Key_Escape);
            QVERIFY(QTest::qWaitFor([&] { return !program.form2.isVisible(); }));
        });
        QVERIFY(plot.opened && plot.closed);
        QCOMPARE(program.boxes.count(), 0);
    }

    // With a typed value range the wheel scales it around the value under the pointer and Up
    // and Down move it by a tenth; the boxes and the plot's range follow.
    void typedRangeZoomsAndPans() {
        Program program;
        program.type("-100", "+100", "1000", "x/100");
        program.form1.CheckBox1->setChecked(false);
        program.form1.Edit5->setText("6");
        program.form1.Edit6->setText("-2");
        const PlotSeen plot = program.pressOk([&] {
            QTest::keyClick(&program.form2, Qt::Key_Up);
            QCOMPARE(program.form1.Edit5->text(), QString("-1.2"));
            QCOMPARE(program.form1.Edit6->text(), QString("6.8"));
            QCOMPARE(program.form1.state.ymin, -1.2);
            QCOMPARE(program.form1.state.ymax, 6.8);
            QTest::keyClick(&program.form2, Qt::Key_Down);
            QTest::keyClick(&program.form2, Qt::Key_Minus);
            QCOMPARE(program.form1.Edit5->text(), QString("-3"));
            QCOMPARE(program.form1.Edit6->text(), QString("7"));
            QCOMPARE(interval(program), QString("-125 .. 125"));
        });
        QVERIFY(plot.opened && plot.closed);
    }

    // ln(x) over 1..10 panned left twice: the second step reaches negative X and fails. Its
    // message shows, and the interval texts, the value range, the curves and the picture are
    // those of the step before.
    void aFailedStepPutsTheViewBack() {
        Program program;
        program.type("1", "10", "100", "ln(x)");
        const PlotSeen plot = program.pressOk([&] {
            QTest::keyClick(&program.form2, Qt::Key_Left);
            QCOMPARE(interval(program), QString("0.1 .. 9.1"));
            const PlotState before = program.form1.state;
            const QImage bitmapBefore = program.form1.plotBitmap.copy();
            const QImage shownBefore = program.form2.shownPicture().copy();

            const qsizetype boxes = program.boxes.count();
            QTest::keyClick(&program.form2, Qt::Key_Left);
            QVERIFY(program.boxes.waitForMoreThan(boxes));
            QCOMPARE(program.boxes.texts().last(), QString("Invalid floating point operation."));
            QCOMPARE(interval(program), QString("0.1 .. 9.1"));
            QCOMPARE(program.form1.state.curves, before.curves);
            QCOMPARE(program.form1.state.ymin, before.ymin);
            QCOMPARE(program.form1.state.ymax, before.ymax);
            QCOMPARE(program.form1.state.step, before.step);
            QCOMPARE(differenceOf(program.form1.plotBitmap, bitmapBefore), QString());
            QCOMPARE(differenceOf(program.form2.shownPicture(), shownBefore), QString());
            QVERIFY(program.form2.isVisible());

            // The window goes on working.
            QTest::keyClick(&program.form2, Qt::Key_Right);
            QCOMPARE(interval(program), QString("1 .. 10"));
        });
        QVERIFY(plot.opened && plot.closed);
    }

    // A step that fails leaves the progress bar as a failed "Ok" with the same boxes leaves it.
    // "x" then "sh(x)" over -600..600 plot; "-" widens the interval to -750..750, where the first
    // line is sampled whole and sh overflows at the second line's first sample (X = -735).
    void aFailedStepLeavesTheBarAsAFailedOk() {
        std::int32_t leftByOk = -1;
        int shownByOk = -1;
        {
            Program failedOk;
            failedOk.type("-750", "750", "100", "x\nsh(x)");
            failedOk.pressOk();
            QVERIFY(failedOk.boxes.waitForMoreThan(0));
            QCOMPARE(failedOk.boxes.texts().last(), QString("Floating point overflow."));
            leftByOk = failedOk.progress().position();
            shownByOk = failedOk.form1.ProgressBar1->value();
        }
        QCOMPARE(leftByOk, 101);  // the first line's 100 samples and the failing one

        Program program;
        program.type("-600", "600", "100", "x\nsh(x)");
        const PlotSeen plot = program.pressOk([&] {
            QCOMPARE(program.progress().position(), 0);
            QTest::keyClick(&program.form2, Qt::Key_Minus);
            QVERIFY(program.boxes.waitForMoreThan(0));
            QCOMPARE(program.boxes.texts().last(), QString("Floating point overflow."));
            QCOMPARE(interval(program), QString("-600 .. 600"));
            QCOMPARE(program.progress().position(), leftByOk);
            QCOMPARE(program.form1.ProgressBar1->value(), shownByOk);
        });
        QVERIFY(plot.opened && plot.closed);
    }

    // "+" around X = 50 stops at the zoom floor: the last view holds at least 4096 doubles per
    // pixel column, one more notch in would not, and further presses change nothing and show no
    // message. "-" still zooms out.
    void zoomingInStopsAtTheFloor() {
        Program program;
        program.type("40", "60", "1000", "sin(x)");
        const PlotSeen plot = program.pressOk([&] {
            int presses = 0;
            QString before;
            do {
                before = interval(program);
                QTest::keyClick(&program.form2, Qt::Key_Plus);
            } while (interval(program) != before && ++presses < 1000);
            QVERIFY2(presses < 200, qPrintable(interval(program)));
            const View last{
                {program.form1.Edit2->text().toDouble(), program.form1.Edit3->text().toDouble()},
                std::nullopt};
            QVERIFY(aboveZoomFloor(last, program.form1.state.plotWidth, 550));
            QVERIFY(!aboveZoomFloor(zoomedView(last, middleOf(last.x), 0, kNotchFactor),
                                    program.form1.state.plotWidth, 550));
            QCOMPARE(program.boxes.count(), 0);
            QTest::keyClick(&program.form2, Qt::Key_Minus);
            QVERIFY(interval(program) != before);
        });
        QVERIFY(plot.opened && plot.closed);
    }

    // The read-out writes the labels' digits and two more with "Readable axes", the program's
    // number texts without it.
    void readOutDigitsFollowTheLabels_data() {
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("message");
        QTest::newRow("off") << false << "lenyomtad: 55 ; 0";
        QTest::newRow("readable axes") << true << "lenyomtad: 55.0 ; 0.00";
    }
    void readOutDigitsFollowTheLabels() {
        QFETCH(bool, readable);
        QFETCH(QString, message);
        Program program;  // its menu puts the remembered options (none) in force
        ViewOptions options;
        options.render.readableAxes = readable;
        setViewOptions(options);
        program.type("-100", "+100", "1000", "0");
        const PlotSeen plot = program.pressOk([&] {
            // Column 620 (X = 55) lies between the labels of both kinds of axes.
            QTest::mousePress(program.form2.Image1, Qt::LeftButton, {}, onAxis(program, 620));
            QVERIFY(program.boxes.waitForMoreThan(0));
            QCOMPARE(program.boxes.texts().last(), message);
        });
        QVERIFY(plot.opened && plot.closed);
    }
};

QTEST_MAIN(PlotZoomTest)
#include "plotzoom_test.moc"
