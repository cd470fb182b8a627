// The plot without windows against the real windows: for the same boxes and settings, the
// picture of the headless plot equals, pixel for pixel, the plot bitmap that the plot window
// draws, and the PNG it writes holds that picture.

#include <QtTest>

#include "tests/ui/programfixture.h"
#include "ui/cli/headless.h"
#include "ui/files/plotdocument.h"

using namespace zentorak;
using namespace zentorak::testing;

// Runs each document twice, through a started Program whose menu applies it and whose OK button is
// pressed, and through runHeadlessPlot, then compares the results. The data rows supply whole
// documents, which the metatype declaration lets QTest store in a column. A second test feeds both
// paths a broken formula and compares the error texts.
Q_DECLARE_METATYPE(zentorak::PlotDocument)

namespace {

PlotDocument documentOf(std::string formulas) {
    PlotDocument doc;
    doc.formulas = std::move(formulas);
    doc.samples = "1000";
    return doc;
}

}  // namespace

class HeadlessTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { dir_.emplace(); }
    void cleanupTestCase() { dir_.reset(); }

    void sameAsTheWindow_data() {
        QTest::addColumn<PlotDocument>("doc");
        QTest::newRow("four curves, every colour") << documentOf(
            "sin(x)*cos(x)/(1+x^2)\nx^2-3*x+1\nsqrt(abs(x))*ln(abs(x)+1)\n"
            "(x+1)*(x-1)*(x+2)*(x-2)/10\nx/3");
        // Covers text that needs care: a leading space in the upper bound, and a typed range whose
        // ymin 1.5 lies above its ymax -1.5.
        PlotDocument radian = documentOf("sin(x)\ncos(x)");
        radian.radian = true;
        radian.from = "-7";
        radian.to = " 7";
        radian.autoRange = false;
        radian.ymin = "1.5";
        radian.ymax = "-1.5";
        QTest::newRow("radian, typed range, swapped") << radian;
        PlotDocument settings = documentOf("x^3");
        settings.labelCount = 4;
        settings.plotWidth = 640;
        settings.plotHeight = 333;
        settings.samples = "777";
        QTest::newRow("size and labels") << settings;
        QTest::newRow("constant, widened range") << documentOf("5");
        // The bounds are also reversed, 20 down to 10, so this row covers their order as well as
        // an interval that leaves out 0.
        PlotDocument away = documentOf("x");
        away.from = "20";
        away.to = "10";
        QTest::newRow("interval without 0") << away;
    }
    void sameAsTheWindow() {
        QFETCH(PlotDocument, doc);
        Program program;
        QVERIFY(program.started());
        auto* menu = program.form1.findChild<PlotDocumentMenu*>();
        QVERIFY(menu);
        menu->apply(doc);
        const PlotSeen seen = program.pressOk();
        QVERIFY(seen.opened && seen.armed);
        QCOMPARE(seen.bitmap.size(), QSize(doc.plotWidth, doc.plotHeight));

        HeadlessRequest request;
        request.document = doc;
        // The name is relative, so the file lands in the current directory, and each row reuses
        // it; the read below must follow this row's run.
        request.pictureFile = QStringLiteral("headless.png");
        const QImage headless = runHeadlessPlot(request);
        // QImage equality also compares formats, so both sides are brought to RGB32 first.
        QCOMPARE(headless.convertToFormat(QImage::Format_RGB32),
                 seen.bitmap.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(QImage(request.pictureFile).convertToFormat(QImage::Format_RGB32),
                 seen.bitmap.convertToFormat(QImage::Format_RGB32));
    }

    // The error a run raises is the error box's message; a sample's error knows its line.
    void errorsAsTheErrorBoxShowsThem() {
        Program program;
        QVERIFY(program.started());
        program.type("-100", "100", "50", "x\nx+\nx");
        // Counted before OK is pressed, so that the wait below ends only on a box this run opens.
        const qsizetype before = program.boxes.count();
        program.pressOk();
        QVERIFY(program.boxes.waitForMoreThan(before));
        QCOMPARE(program.boxes.texts().last(), QStringLiteral("Invalid formula: operand missing."));

        HeadlessRequest request;
        request.document = documentOf("x\nx+\nx");
        request.document.samples = "50";
        try {
            runHeadlessPlot(request);
            QFAIL("no error");
        } catch (const HeadlessPlotError& e) {
            // The exception's text lacks the final period that the box shows, so it is added here.
            QCOMPARE(std::string(e.what()) + ".", program.boxes.texts().last().toStdString());
            QCOMPARE(e.line(), std::optional<int>(2));
        }
    }

  private:
    // Optional, so the directory object exists only from initTestCase to cleanupTestCase, not for
    // the whole life of the test object.
    std::optional<BlankBitmapDir> dir_;
};

QTEST_MAIN(HeadlessTest)
#include "headless_test.moc"
