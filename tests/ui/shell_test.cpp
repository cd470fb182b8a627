// The program's windows wired as at start-up: "Ok" runs a sampling run from the boxes into the
// plot window, its errors reach the error box, and the defaults are set once.

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "tests/ui/programwindows.h"
#include "tests/ui/uitest.h"
#include "ui/fvnev.h"
#include "ui/kirajzol.h"
#include "ui/mainwin.h"
#include "ui/outersize.h"
#include "ui/progressbar.h"
#include "ui/settings.h"

using namespace zentorak;
using zentorak::testing::ErrorBoxWatch;
using zentorak::testing::OnModal;

namespace {

using Program = testing::ProgramWindows;

// What the plot window found when it opened.
struct PlotSeen {
    bool shown = false;
    QString caption;
    double ymin = 0, ymax = 0;
    int progressPosition = -1, progressMax = -1;
    QSize outer;
};

// Presses "Ok" and closes the plot window once it is up, noting what it found.
PlotSeen pressOkAndClosePlot(Program& program) {
    PlotSeen seen;
    OnModal inPlot([&](QWidget* modal) {
        // The window can be up a moment before its activation has sized and drawn it.
        (void)QTest::qWaitFor([&] { return program.form1.state.resizeArmed; });
        seen = {modal == &program.form2,  modal->windowTitle(),          program.form1.state.ymin,
                program.form1.state.ymax, program.progress().position(), program.progress().max(),
                outerSize(modal)};
        modal->close();
    });
    QTest::mouseClick(program.form1.button1, Qt::LeftButton);
    return seen;
}

}  // namespace

class ShellTest : public QObject {
    Q_OBJECT

  private slots:
    void okRunsASamplingRunFromTheBoxes_data() {
        QTest::addColumn<QStringList>("boxes");  // Edit2, Edit3, Edit4
        QTest::addColumn<QString>("memo");
        QTest::addColumn<bool>("radian");
        QTest::addColumn<QStringList>("manualRange");  // Edit5, Edit6; empty: automatic
        QTest::addColumn<QStringList>("interval");     // Edit2, Edit3 afterwards
        QTest::addColumn<QList<double>>("range");      // ymin, ymax in the plot window
        QTest::addColumn<int>("progressMax");
        QTest::newRow("two lines, ends exchanged")
            << QStringList{"1", "-1", "4"} << "X\n0-X" << false << QStringList{}
            << QStringList{"-1", "1"} << QList<double>{-1, 1} << 8;
        QTest::newRow("the design's defaults")
            << QStringList{"-100", "+100", "10000"} << "X" << false << QStringList{}
            << QStringList{"-100", "100"} << QList<double>{-99.98, 100} << 10000;
        // Samples at 45 and 90.
        QTest::newRow("degrees") << QStringList{"0", "90", "2"} << "sin(X)" << false
                                 << QStringList{} << QStringList{"0", "90"}
                                 << QList<double>{0.707106781186548, 1} << 2;
        QTest::newRow("radians") << QStringList{"0", "90", "2"} << "sin(X)" << true << QStringList{}
                                 << QStringList{"0", "90"}
                                 << QList<double>{0.850903524534118, 0.893996663600558} << 2;
        QTest::newRow("typed range, ends exchanged")
            << QStringList{"-1", "1", "2"} << "X" << false << QStringList{"10", "-10"}
            << QStringList{"-1", "1"} << QList<double>{-10, 10} << 2;
    }
    void okRunsASamplingRunFromTheBoxes() {
        QFETCH(QStringList, boxes);
        QFETCH(QString, memo);
        QFETCH(bool, radian);
        QFETCH(QStringList, manualRange);
        QFETCH(QStringList, interval);
        QFETCH(QList<double>, range);
        QFETCH(int, progressMax);
        Program program;
        program.type(boxes[0], boxes[1], boxes[2], memo);
        if (radian) QTest::mouseClick(program.form1.RadioButton1, Qt::LeftButton);
        if (!manualRange.isEmpty()) {
            program.form1.CheckBox1->setChecked(false);
            program.form1.Edit5->setText(manualRange[0]);
            program.form1.Edit6->setText(manualRange[1]);
        }
        ErrorBoxWatch noError(&program.form2);
        const PlotSeen plot = pressOkAndClosePlot(program);
        QVERIFY(plot.shown);
        QCOMPARE(plot.caption, QString("Kirajzol"));
        QCOMPARE(plot.ymin, range[0]);
        QCOMPARE(plot.ymax, range[1]);
        QCOMPARE(plot.progressMax, progressMax);
        QCOMPARE(plot.progressPosition, 0);  // back at 0 before the hand-off
        QVERIFY(!program.form2.isVisible());
        QCOMPARE((QStringList{program.form1.Edit2->text(), program.form1.Edit3->text()}), interval);
        if (!manualRange.isEmpty())
            QCOMPARE((QStringList{program.form1.Edit5->text(), program.form1.Edit6->text()}),
                     manualRange);
        QVERIFY(!noError.shown());
    }

    // Errors of the run reach the error box with the message and a full stop; no plot window
    // opens, and the main window stays usable.
    void errorsOfTheRunReachTheErrorBox_data() {
        QTest::addColumn<QStringList>("boxes");  // Edit2, Edit3, Edit4
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("interval");  // Edit2, Edit3 afterwards
        QTest::newRow("no samples")
            << QStringList{"-100", "+100", "0"} << "X"
            << "Floating point division by zero." << QStringList{"-100", "100"};
        QTest::newRow("no samples, no interval")
            << QStringList{"5", "5", "0"} << "X"
            << "Invalid floating point operation." << QStringList{"5", "5"};
        QTest::newRow("bad interval end")
            << QStringList{"abc", "+100", "10"} << "X"
            << "'abc' is not a valid floating point value." << QStringList{"abc", "+100"};
        QTest::newRow("bad sample count")
            << QStringList{"-100", "+100", "ten"} << "X"
            << "'ten' is not a valid integer value." << QStringList{"-100", "100"};
        QTest::newRow("negative sample count")
            << QStringList{"-100", "+100", "-1"} << "X"
            << "QProgressBar property out of range." << QStringList{"-100", "100"};
        QTest::newRow("formula takes ln of 0")
            << QStringList{"-100", "+100", "10"} << "ln(X-X)"
            << "Floating point division by zero." << QStringList{"-100", "100"};
    }
    void errorsOfTheRunReachTheErrorBox() {
        QFETCH(QStringList, boxes);
        QFETCH(QString, memo);
        QFETCH(QString, message);
        QFETCH(QStringList, interval);
        Program program;
        program.type(boxes[0], boxes[1], boxes[2], memo);
        ErrorBoxWatch error;
        QTest::mouseClick(program.form1.button1, Qt::LeftButton);
        QVERIFY(error.shown());
        QCOMPARE(error.text(), message);
        QCOMPARE(error.icon(), QMessageBox::Critical);
        QCOMPARE(error.title(), QString("shell_test"));
        QCOMPARE((QStringList{program.form1.Edit2->text(), program.form1.Edit3->text()}), interval);
        QVERIFY(!program.form2.isVisible());
        QVERIFY(program.form1.isVisible() && program.form1.isEnabled());
    }

    void aBadTypedRangeIsReportedAtTheHandOff() {
        Program program;
        program.type("-1", "1", "2", "X");
        program.form1.CheckBox1->setChecked(false);
        program.form1.Edit5->setText("1");
        ErrorBoxWatch error;
        QTest::mouseClick(program.form1.button1, Qt::LeftButton);
        QCOMPARE(error.text(), QString("'' is not a valid floating point value."));
        QCOMPARE(program.form1.state.ymin, 1.0);
        QCOMPARE(program.progress().position(), 0);
    }

    // The settings dialog stores a width of 1000: coming back to the main window keeps it, and
    // the next plot window opens 1000 pixels wide. Defaults are set once.
    void defaultsAreSetOnce() {
        Program program;
        QVERIFY(QTest::qWaitForWindowActive(&program.form1));
        QCOMPARE(program.form1.state.plotWidth, 800);

        OnModal inSettings([&](QWidget*) {
            program.form3.Edit1->setText("1000");
            QTest::mouseClick(program.form3.Button1, Qt::LeftButton);
        });
        program.form1.Options1->trigger();
        QVERIFY(inSettings.acted());
        program.backToMainWindow();
        QCOMPARE(program.form1.state.plotWidth, 1000);
        QCOMPARE(program.form1.state.plotHeight, 600);
        QCOMPARE(program.form1.state.labelCount, 15);

        program.type("-1", "1", "10", "X");
        const PlotSeen plot = pressOkAndClosePlot(program);
        QVERIFY(plot.shown);
        QCOMPARE(plot.outer.width(), 1000);
        program.backToMainWindow();
        QCOMPARE(program.form1.state.plotWidth, 1000);
        QCOMPARE(program.form1.state.labelCount, 15);
    }
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
