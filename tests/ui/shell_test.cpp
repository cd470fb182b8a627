// The program's windows wired as at start-up: "Ok" runs a sampling run from the boxes into the
// plot window, its errors reach the error box, and the defaults are set once.

#include <QRadioButton>
#include <QtTest>

#include "tests/ui/programfixture.h"

using namespace zentorak;
using namespace zentorak::testing;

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
        QVERIFY(program.started());
        program.type(boxes[0], boxes[1], boxes[2], memo);
        if (radian) QTest::mouseClick(program.form1.RadioButton1, Qt::LeftButton);
        if (!manualRange.isEmpty()) {
            program.form1.CheckBox1->setChecked(false);
            program.form1.Edit5->setText(manualRange[0]);
            program.form1.Edit6->setText(manualRange[1]);
        }
        const PlotSeen plot = program.pressOk();
        QVERIFY(plot.opened && plot.closed);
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
        QCOMPARE(program.boxes.texts(), QStringList());
    }

    // The settings dialog stores a width of 1000: coming back to the main window keeps it, and
    // the next plot window opens 1000 pixels wide. Defaults are set once.
    void defaultsAreSetOnce() {
        Program program;
        QVERIFY(program.started());
        QVERIFY(QTest::qWaitForWindowActive(&program.form1));
        QCOMPARE(program.form1.state.plotWidth, 800);

        UI_STEP(program.inSettings([&] {
            program.form3.Edit1->setText("1000");
            QTest::mouseClick(program.form3.Button1, Qt::LeftButton);
        }));
        QCOMPARE(program.form1.state.plotWidth, 1000);
        QCOMPARE(program.form1.state.plotHeight, 600);
        QCOMPARE(program.form1.state.labelCount, 15);

        program.type("-1", "1", "10", "X");
        const PlotSeen plot = program.pressOk();
        QVERIFY(plot.opened && plot.closed);
        QCOMPARE(plot.outer.width(), 1000);
        UI_STEP(program.backToMainWindow());
        QCOMPARE(program.form1.state.plotWidth, 1000);
        QCOMPARE(program.form1.state.labelCount, 15);
    }
};

QTEST_MAIN(ShellTest)
#include "shell_test.moc"
