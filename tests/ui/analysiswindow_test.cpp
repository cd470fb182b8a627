// The analysis window through the program's real windows: the Tools menu opens one window that
// analyses what the boxes hold, in the curves' colours; it follows a new "Ok" and a zoom step,
// copies everything with Ctrl+C, shows a bad formula's message, and a long analysis shows that
// it is busy, can be cancelled and never freezes the window.

#include <QClipboard>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

#include "runtime/numtext.h"
#include "tests/ui/programfixture.h"
#include "ui/plot/plotcolors.h"
#include "ui/windows/analysiswindow.h"

using namespace zentorak;
using namespace zentorak::testing;

namespace {

// Waits for the window's run to end; false when it never did.
[[nodiscard]] bool analysed(AnalysisWindow& window) {
    return QTest::qWaitFor([&] { return !window.busy(); }, 20000);
}

// Types the boxes and chooses Tools > Analysis…: the analysis window, just made or shown again.
AnalysisWindow& openAnalysis(Program& program, const QString& from, const QString& to,
                             const QString& formulas) {
    program.type(from, to, "200", formulas);
    program.form1.Analysis1->trigger();
    return *program.form1.analysisWindow();
}

// Far more work than a moment (seconds): many zeros, extrema and intersections over a long
// interval.
const QString kLongFormulas = QStringLiteral("sin(200*x)\ncos(300*x)\nsin(170*x)\ncos(230*x)");

}  // namespace

class AnalysisWindowTest : public QObject {
    Q_OBJECT

    std::optional<BlankBitmapDir> dir_;

  private slots:
    void initTestCase() {
        setDecimalSeparator('.');
        dir_.emplace();
    }
    void cleanupTestCase() { dir_.reset(); }

    void toolsMenuOpensOneWindowOfTheBoxes() {
        Program program;
        QVERIFY(program.started());
        program.type("-3", "3", "200", "x^2-2*x-1\n1/(x-1)");
        QVERIFY(program.form1.analysisWindow() == nullptr);
        program.form1.Analysis1->trigger();
        AnalysisWindow* window = program.form1.analysisWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QString::fromUtf8("Függvényvizsgálat"));
        QVERIFY(analysed(*window));
        const QString text = window->text();
        QVERIFY2(text.startsWith(QString::fromUtf8("1. függvény: x^2-2*x-1\n")), qPrintable(text));
        QVERIFY2(text.contains(QString::fromUtf8("szélsőértékek: min: x = 1, y = -2\n")),
                 qPrintable(text));
        QVERIFY2(text.contains(QString::fromUtf8("pólus: x = 1")), qPrintable(text));
        QVERIFY(text.contains(QString::fromUtf8("metszéspontok\n")));
        // Each formula's title in its curve's colour.
        const QString html = window->view()->toHtml();
        QVERIFY(html.contains(QColor(curveRgb(1)).name()));
        QVERIFY(html.contains(QColor(curveRgb(2)).name()));
        // A second "Analysis…" brings the same window back, and it stays non-modal.
        window->close();
        program.form1.Analysis1->trigger();
        QCOMPARE(program.form1.analysisWindow(), window);
        QCOMPARE(program.form1.findChildren<AnalysisWindow*>().size(), 1);
        QVERIFY(window->isVisible());
        QVERIFY(!window->isModal());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void ctrlCCopiesTheWholeAnalysis() {
        Program program;
        QVERIFY(program.started());
        AnalysisWindow& window = openAnalysis(program, "-3", "3", "x^3-3*x");
        QVERIFY(analysed(window));
        QVERIFY(Program::activate(window));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), window.text());
        QVERIFY(window.text().contains(QString::fromUtf8("inflexiós pontok: x = 0\n")));
    }

    void followsANewOkAndAZoomStep() {
        Program program;
        QVERIFY(program.started());
        AnalysisWindow& window = openAnalysis(program, "-3", "3", "x^2-1");
        QVERIFY(analysed(window));
        QVERIFY(window.text().contains(QString::fromUtf8("zérushelyek: x = -1; x = 1\n")));
        // "Ok" over a new interval: the window analyses it.
        program.type("0", "3", "200", "x^2-1");
        const PlotSeen seen = program.pressOk([&] {
            QVERIFY(analysed(window));
            QVERIFY2(window.text().contains(QString::fromUtf8("zérushelyek: x = 1\n")),
                     qPrintable(window.text()));
            // A zoom step draws anew over other boxes: the window follows.
            program.form1.Edit2->setText("2");
            program.form1.Edit3->setText("3");
            program.form2.kirajzol();
            QVERIFY(analysed(window));
            QVERIFY2(window.text().contains(QString::fromUtf8("zérushelyek: nincs\n")),
                     qPrintable(window.text()));
        });
        QVERIFY(seen.opened);
    }

    // The modal plot window blocks every window but its own children: while it is open the
    // analysis window is one of them, still shown where it was, and afterwards the main
    // window's again. (Test events pass a modal block anyway; under X the window answers
    // clicks while the plot is open.)
    void usableWhileThePlotIsOpen() {
        Program program;
        QVERIFY(program.started());
        AnalysisWindow& window = openAnalysis(program, "-3", "3", "x^2-1");
        QVERIFY(analysed(window));
        const QRect place = window.geometry();
        const PlotSeen seen = program.pressOk([&] {
            QCOMPARE(window.parentWidget(), &program.form2);
            QVERIFY(window.isWindow() && window.isVisible());
            QCOMPARE(window.geometry(), place);
            QVERIFY(analysed(window));
        });
        QVERIFY(seen.opened);
        QCOMPARE(window.parentWidget(), &program.form1);
        QVERIFY(window.isWindow() && window.isVisible());
    }

    void aClosedWindowFollowsNothing() {
        Program program;
        QVERIFY(program.started());
        AnalysisWindow& window = openAnalysis(program, "-3", "3", "x");
        QVERIFY(analysed(window));
        const QString before = window.text();
        window.close();
        program.form1.Memo1->setPlainText("x-1");
        program.form1.followAnalysis();
        QVERIFY(!window.busy());
        QCOMPARE(window.text(), before);
    }

    void badFormulaShowsItsMessageAndLine() {
        Program program;
        QVERIFY(program.started());
        AnalysisWindow& window = openAnalysis(program, "-3", "3", "x\n2*-3");
        QVERIFY(analysed(window));
        QVERIFY2(window.text().startsWith("2. sor: "), qPrintable(window.text()));
        QCOMPARE(program.boxes.count(), 0);  // the window shows it; no box pops up
    }

    void longAnalysisShowsProgressAndCanBeCancelled() {
        Program program;
        QVERIFY(program.started());
        AnalysisWindow& window = openAnalysis(program, "-1000", "1000", kLongFormulas);
        QVERIFY(window.busy());
        // The window keeps answering while the analysis runs: the event loop turns, and after a
        // moment the busy bar and the cancel button show.
        QVERIFY(QTest::qWaitFor([&] { return window.progressBar()->isVisible(); }, 5000));
        QVERIFY(window.busy());
        QVERIFY(window.cancelButton()->isVisible());
        QElapsedTimer timer;
        timer.start();
        QTest::mouseClick(window.cancelButton(), Qt::LeftButton);
        QVERIFY(!window.busy());
        QVERIFY(timer.elapsed() < 1000);
        QVERIFY(!window.progressBar()->isVisible());
        QVERIFY(!window.cancelButton()->isVisible());
        QCOMPARE(window.text(), QString());
        const QList<QLabel*> labels = window.findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* l) {
            return l->text() == QString::fromUtf8("A vizsgálat megszakítva.");
        }));
        // A quick analysis afterwards shows no busy bar at all.
        program.type("-3", "3", "200", "x");
        program.form1.followAnalysis();
        QVERIFY(analysed(window));
        QVERIFY(!window.progressBar()->isVisible());
        QVERIFY(window.text().contains(QString::fromUtf8("zérushelyek: x = 0\n")));
    }

    void closingTheProgramDuringARunEndsIt() {
        auto program = std::make_unique<Program>();
        QVERIFY(program->started());
        program->type("-1000", "1000", "200", kLongFormulas);
        program->form1.Analysis1->trigger();
        QVERIFY(program->form1.analysisWindow()->busy());
        QElapsedTimer timer;
        timer.start();
        program.reset();  // the window cancels and waits for its thread
        QVERIFY(timer.elapsed() < 1000);
    }
};

QTEST_MAIN(AnalysisWindowTest)
#include "analysiswindow_test.moc"
