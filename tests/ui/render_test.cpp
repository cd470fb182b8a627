// The renderer's pixels: axes, labels and curves on the plot bitmap, for the worked cases of the
// plot's layout, its decisions and its floating-point errors.

#include <QtTest>
#include <climits>
#include <string>

#include "tests/ui/plotfixture.h"
#include "tests/ui/uitest.h"
#include "ui/plot/plotrender.h"

using namespace zentorak;
using namespace zentorak::testing;

namespace {

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kGreen = 0xFF008000;

// Labels i = 0..count: x labels at (i * xSpacing, xRow), y labels at (yColumn, i * ySpacing),
// the x label of an index drawn before its y label.
std::vector<LabelAt> labelsOf(const QStringList& xTexts, int xSpacing, int xRow,
                              const QStringList& yTexts, int yColumn, int ySpacing) {
    std::vector<LabelAt> labels;
    for (int i = 0; i < std::max(xTexts.size(), yTexts.size()); ++i) {
        if (i < xTexts.size()) labels.push_back({i * xSpacing, xRow, xTexts[i]});
        if (i < yTexts.size()) labels.push_back({yColumn, i * ySpacing, yTexts[i]});
    }
    return labels;
}

const QStringList kXTexts = {"-100", "-80", "-60", "-40", "-20", "0",
                             "20",   "40",  "60",  "80",  "100"};
const QStringList kYTexts = {"1",    "0.8",  "0.6",  "0.4",  "0.2", "0",
                             "-0.2", "-0.4", "-0.6", "-0.8", "-1"};

// What a render of plot leaves on a new bitmap.
QImage renderedOnNewBitmap(PlotFixture& plot, int W, int H, double X0, double X1) {
    QImage bitmap;
    renderPlot(bitmap, W, H, X0, X1, plot.state);
    return bitmap;
}

// The message of the error that rendering raises; empty when it raises none.
std::string renderError(QImage& bitmap, int W, int H, double X0, double X1, PlotState& state) {
    return errorMessageOf([&] { renderPlot(bitmap, W, H, X0, X1, state); });
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<zentorak::testing::PointTable>)

class RenderTest : public QObject {
    Q_OBJECT

  private slots:
    // -100..100 at W x 600, ten label intervals, values -1..1: axis row 285, x labels every 80
    // columns on row 275, y labels every 55 rows in the axis column.
    void axesAndLabels_data() {
        QTest::addColumn<std::vector<PointTable>>("curves");
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("axisColumn");
        // The last x label, at column 800, is outside.
        QTest::newRow("worked case") << std::vector<PointTable>{} << 800 << 400;
        // The spacing rounds to 80, so the last label (X1) stands at column 800, inside; the
        // axis column is nearest(402.5) = 402.
        QTest::newRow("label spacing rounds while values step exactly")
            << std::vector<PointTable>{} << 805 << 402;
        // One sample per formula lands on column W: nothing of the curve shows, the render ends.
        QTest::newRow("single sample curve shows nothing")
            << std::vector<PointTable>{{{100, 0.25}}} << 800 << 400;
    }
    void axesAndLabels() {
        QFETCH(std::vector<PointTable>, curves);
        QFETCH(int, W);
        QFETCH(int, axisColumn);
        PlotFixture plot(curves, -1, 1, 10);
        const QImage expected = expectedPlot(W, 600, 285, axisColumn,
                                             labelsOf(kXTexts, 80, 275, kYTexts, axisColumn, 55));
        QCOMPARE(differenceOf(renderedOnNewBitmap(plot, W, 600, -100, 100), expected), QString());
    }

    // 10..20: the vertical axis and the y labels lie at column -800, out of sight; the x labels
    // and the curve are drawn as usual. The sample at X1 maps to column 800 and leaves no pixel.
    void intervalWithoutZero() {
        PlotFixture plot({{{10, 0.5}, {12.5, -0.5}, {20, 1}}}, -1, 1, 10);
        const QImage bitmap = renderedOnNewBitmap(plot, 800, 600, 10, 20);
        const QStringList xTexts = {"10", "11", "12", "13", "14", "15",
                                    "16", "17", "18", "19", "20"};
        const QImage expected =
            expectedPlot(800, 600, 285, std::nullopt, labelsOf(xTexts, 80, 275, {}, 0, 0),
                         {{0, 148, kRed}, {200, 422, kRed}});
        QCOMPARE(differenceOf(bitmap, expected), QString());
    }

    // A constant 5 with automatic ranging: the range widens to -15..25 once, the curve lies on
    // row 285 and the horizontal axis on row 354; a second render on a blank bitmap is the same.
    void zeroRangeWidensOnce() {
        PlotFixture plot({{{-100, 5}, {-50, 5}, {0, 5}, {50, 5}, {100, 5}}}, 5, 5, -1);
        const QImage bitmap = renderedOnNewBitmap(plot, 800, 600, -100, 100);
        QCOMPARE(plot.state.ymin, -15.0);
        QCOMPARE(plot.state.ymax, 25.0);
        const std::vector<PixelAt> curve = {
            {0, 285, kRed}, {200, 285, kRed}, {400, 285, kRed}, {600, 285, kRed}};
        const QImage expected = expectedPlot(800, 600, 354, 400, {}, curve);
        QCOMPARE(differenceOf(bitmap, expected), QString());

        const QImage blank = renderedOnNewBitmap(plot, 800, 600, -100, 100);
        QCOMPARE(plot.state.ymin, -15.0);
        QCOMPARE(plot.state.ymax, 25.0);
        QCOMPARE(differenceOf(blank, expected), QString());
    }

    // A typed range that cuts the curve: values a little above ymax land on rows 0..9, values
    // farther out leave nothing, however far (beyond 32 bits of rows, beyond 64 bits); the
    // bitmap keeps its size.
    void manualRangeCutsTheCurve() {
        const PointTable curve = {{-50, 1.01}, {-25, 1.02}, {0, 1.05},  {25, 1e12},
                                  {50, -1e30}, {75, 1e300}, {-75, -1.0}};
        PlotFixture plot({curve}, -1, 1, -1);
        const QImage bitmap = renderedOnNewBitmap(plot, 800, 600, -100, 100);
        // 1.01: 550 - nearest(552.75) + 10 = 7; 1.02: 550 - nearest(555.50..) + 10 = 4.
        const QImage expected = expectedPlot(800, 600, 285, 400, {},
                                             {{200, 7, kRed}, {300, 4, kRed}, {100, 560, kRed}});
        QCOMPARE(differenceOf(bitmap, expected), QString());
    }

    // Curve j is drawn in colour j mod 4 (red, blue, black, green, red again), and a later curve
    // covers an earlier one where they meet.
    void curveColoursInOrderAndLaterOverEarlier() {
        const std::vector<PointTable> curves = {
            {{-90, 0.5}}, {{-80, 0.5}, {-90, 0.5}}, {{-70, 0.5}}, {{-60, 0.5}}, {{-50, 0.5}}};
        PlotFixture plot(curves, -1, 1, -1);
        const QImage bitmap = renderedOnNewBitmap(plot, 800, 600, -100, 100);
        const QImage expected = expectedPlot(800, 600, 285, 400, {},
                                             {{40, 148, kBlue},
                                              {80, 148, kBlue},
                                              {120, 148, kBlack},
                                              {160, 148, kGreen},
                                              {200, 148, kRed}});
        QCOMPARE(differenceOf(bitmap, expected), QString());
    }

    // A negative label count draws no labels; axes and curves as usual.
    void negativeLabelCountDrawsNoLabels() {
        PlotFixture plot({{{0, 0.5}}}, -1, 1, -3);
        const QImage bitmap = renderedOnNewBitmap(plot, 800, 600, -100, 100);
        const QImage expected = expectedPlot(800, 600, 285, 400, {}, {{400, 148, kRed}});
        QCOMPARE(differenceOf(bitmap, expected), QString());
    }

    // More label intervals than half-pixels: every label of an axis stands on one spot, and the
    // last one (X1 across, ymin down) is what the pile shows.
    void piledLabelsShowTheLast_data() {
        QTest::addColumn<int>("labelCount");
        QTest::newRow("5000") << 5000;
        QTest::newRow("largest") << INT_MAX;
    }
    void piledLabelsShowTheLast() {
        QFETCH(int, labelCount);
        PlotFixture plot({}, -1, 1, labelCount);
        const QImage bitmap = renderedOnNewBitmap(plot, 800, 600, -100, 100);
        const QImage expected = expectedPlot(800, 600, 285, 400, {{0, 275, "100"}, {400, 0, "-1"}});
        QCOMPARE(differenceOf(bitmap, expected), QString());
    }

    // Sizing keeps the old picture in the top-left corner, cropped or with white added.
    void sizingKeepsThePictureTopLeft() {
        const QRgb grey = 0xFF808080;
        QImage bitmap(100, 100, QImage::Format_RGB32);
        bitmap.fill(grey);
        // 10..20 and values -3..-2 put both axes outside; no labels, no curves.
        PlotFixture plot({}, -3, -2, -1);
        renderPlot(bitmap, 200, 300, 10, 20, plot.state);
        QImage expected(200, 300, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter(&expected).fillRect(0, 0, 100, 100, grey);
        QCOMPARE(differenceOf(bitmap, expected), QString());

        renderPlot(bitmap, 50, 60, 10, 20, plot.state);
        const QImage cropped = expected.copy(0, 0, 50, 60);
        QCOMPARE(differenceOf(bitmap, cropped), QString());
    }

    // A bitmap larger than Qt can hold is out of memory, and the old picture stays.
    void bitmapTooLargeIsOutOfMemory() {
        PlotFixture plot({}, -1, 1, 10);
        QImage bitmap(10, 10, QImage::Format_RGB32);
        bitmap.fill(Qt::red);
        QCOMPARE(renderError(bitmap, 100000, 100000, -100, 100, plot.state),
                 std::string("Out of memory"));
        QCOMPARE(bitmap.size(), QSize(10, 10));
    }

    // The divisions that fail, with the message and the step where the render ends.
    void divisionErrors_data() {
        QTest::addColumn<double>("X0");
        QTest::addColumn<double>("X1");
        QTest::addColumn<int>("W");
        QTest::addColumn<int>("H");
        QTest::addColumn<int>("labelCount");
        QTest::addColumn<double>("ymin");
        QTest::addColumn<double>("ymax");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("axesDrawn");
        const QString zeroDivide = "Floating point division by zero";
        const QString invalid = "Invalid floating point operation";
        QTest::newRow("zero interval")
            << 5.0 << 5.0 << 800 << 600 << 10 << -1.0 << 1.0 << zeroDivide << false;
        QTest::newRow("zero interval at 0")
            << 0.0 << 0.0 << 800 << 600 << 10 << -1.0 << 1.0 << invalid << false;
        QTest::newRow("zero width")
            << -100.0 << 100.0 << 0 << 600 << 10 << -1.0 << 1.0 << zeroDivide << false;
        QTest::newRow("range too large to widen")
            << -100.0 << 100.0 << 800 << 600 << 10 << 1e300 << 1e300 << zeroDivide << false;
        QTest::newRow("label count 0")
            << -100.0 << 100.0 << 800 << 600 << 0 << -1.0 << 1.0 << zeroDivide << true;
        QTest::newRow("band height 0, labels")
            << -100.0 << 100.0 << 800 << 50 << 10 << -1.0 << 1.0 << zeroDivide << true;
        QTest::newRow("band height 0, curve only")
            << -100.0 << 100.0 << 800 << 50 << -1 << -1.0 << 1.0 << zeroDivide << true;
    }
    void divisionErrors() {
        QFETCH(double, X0);
        QFETCH(double, X1);
        QFETCH(int, W);
        QFETCH(int, H);
        QFETCH(int, labelCount);
        QFETCH(double, ymin);
        QFETCH(double, ymax);
        QFETCH(QString, message);
        QFETCH(bool, axesDrawn);
        PlotFixture plot({{{0, 0.5}}}, ymin, ymax, labelCount);
        QImage bitmap;
        QCOMPARE(QString::fromStdString(renderError(bitmap, W, H, X0, X1, plot.state)), message);
        // The bitmap keeps what was drawn before the failing step: the vertical axis, and no
        // curve pixel. (A zero width leaves no bitmap at all.)
        if (W > 0) QCOMPARE(bitmap.size(), QSize(W, H));
        if (axesDrawn) QCOMPARE(bitmap.pixel(400, H - 1), kBlack);
        for (int y = 0; y < bitmap.height(); ++y)
            QVERIFY(bitmap.pixel(400, y) != kRed);
    }
};

QTEST_MAIN(RenderTest)
#include "render_test.moc"
