// The renderer's opt-in ways of drawing, pixel by pixel on small fixture plots: curves joined by
// lines (poles and points beyond 32-bit coordinates left open, long segments clipped), the grid
// under the axes, and readable axes with round labels that stay in view.

#include <QtTest>
#include <limits>

#include "tests/ui/plotfixture.h"
#include "ui/plot/plotrender.h"

using namespace zentorak;
using namespace zentorak::testing;

namespace {

constexpr QRgb kRgbMask = 0xFFFFFF;
constexpr QRgb kRedRgb = 0xFF0000;  // the first curve
constexpr QRgb kBlackRgb = 0x000000;
constexpr QRgb kWhiteRgb = 0xFFFFFF;
constexpr QRgb kGridRgb = 0xDCDCDC;

// A 60 x 90 plot (band height 40) of X 0..60 and values -10..30: column = x, row = 40 - y.
// No labels, so only the axes (row 40, column 0) and the curves draw.
constexpr int kW = 60;
constexpr int kH = 90;

QImage rendered(const PointTable& points, const RenderOptions& options) {
    PlotFixture plot({points}, -10, 30, -1);
    QImage bitmap;
    renderPlot(bitmap, kW, kH, 0, kW, plot.state, options);
    return bitmap;
}

QRgb rgbAt(const QImage& image, int column, int row) {
    return image.pixel(column, row) & kRgbMask;
}

// The columns of the curve's pixels on each row, top to bottom.
QList<QList<int>> curveColumnsByRow(const QImage& image) {
    QList<QList<int>> rows(image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (rgbAt(image, x, y) == kRedRgb) rows[y].append(x);
    return rows;
}

const RenderOptions kJoined{true, false, false};

}  // namespace

class ViewRenderTest : public QObject {
    Q_OBJECT

  private slots:
    // A steep step from (10, 5) to (12, 35): two pixels as dots; joined, one pixel on every row
    // from 35 down to 5, each touching the one above, from column 12 down to 10.
    void steepSegmentIsJoined() {
        const PointTable steep = {{10, 5}, {12, 35}};
        const QList<QList<int>> dots = curveColumnsByRow(rendered(steep, RenderOptions{}));
        QCOMPARE(dots[35], QList<int>{10});
        QCOMPARE(dots[5], QList<int>{12});
        int dotCount = 0;
        for (const QList<int>& row : dots)
            dotCount += static_cast<int>(row.size());
        QCOMPARE(dotCount, 2);

        const QList<QList<int>> joined = curveColumnsByRow(rendered(steep, kJoined));
        for (int row = 0; row < kH; ++row) {
            if (row < 5 || row > 35) {
                QVERIFY2(joined[row].isEmpty(), qPrintable(QString("row %1").arg(row)));
                continue;
            }
            QCOMPARE(joined[row].size(), 1);
            if (row > 5) QVERIFY(std::abs(joined[row][0] - joined[row - 1][0]) <= 1);
        }
        QCOMPARE(joined[5][0], 12);
        QCOMPARE(joined[20][0], 11);
        QCOMPARE(joined[35][0], 10);
    }

    // Segments that stay open: the picture is the dots' picture.
    void jumpsStayOpen_data() {
        QTest::addColumn<PointTable>("points");
        // A pole: from 5 up to a million and back from minus a million, each jump far more rows
        // than the bitmap has.
        QTest::newRow("pole") << PointTable{{10, 5}, {11, 1e6}, {12, -1e6}, {13, 5}};
        // A value whose row is beyond 32-bit coordinates.
        QTest::newRow("beyond 32 bits")
            << PointTable{{10, 5}, {11, 1e300}, {12, 5}, {13, -1e300}, {14, 6}};
        // One row more than the bitmap is high: still a jump.
        QTest::newRow("just over the height") << PointTable{{10, -60}, {11, 31}};
    }
    void jumpsStayOpen() {
        QFETCH(PointTable, points);
        QCOMPARE(differenceOf(rendered(points, kJoined), rendered(points, RenderOptions{})),
                 QString());
    }

    // A flat segment from two billion columns left to two billion right fills its row within
    // the bitmap, and the render does not walk the columns outside it.
    void longSegmentIsClipped() {
        const QImage joined = rendered({{-2e9, 5}, {2e9, 5}}, kJoined);
        for (int column = 0; column < kW; ++column)
            QCOMPARE(rgbAt(joined, column, 35), kRedRgb);
        // A segment exactly as tall as the bitmap, from row -10 to row 80, is joined and clipped
        // at the top.
        const QList<QList<int>> tall = curveColumnsByRow(rendered({{20, 50}, {21, -40}}, kJoined));
        for (int row = 0; row < kH; ++row)
            QVERIFY2(tall[row].size() == (row <= 80 ? 1 : 0), qPrintable(QString::number(row)));
    }

    // The grid: light grey at every label position, under the axes; nothing of it without the
    // option. -100..100 at 200 x 150 with four label intervals: labels at columns 0, 50, 100,
    // 150 and rows 0, 25, 50, 75, 100; axes on row 60 and column 100.
    void gridLiesUnderTheAxes() {
        PlotFixture plot({}, -1, 1, 4);
        QImage withGrid;
        renderPlot(withGrid, 200, 150, -100, 100, plot.state, RenderOptions{false, true, false});
        QImage plain;
        renderPlot(plain, 200, 150, -100, 100, plot.state);
        struct Expected {
            int column, row;
            QRgb withGrid, plain;
        };
        const Expected pixels[] = {
            {50, 130, kGridRgb, kWhiteRgb},    // a vertical grid line, below everything
            {150, 140, kGridRgb, kWhiteRgb},   //
            {190, 75, kGridRgb, kWhiteRgb},    // a horizontal one, right of the labels
            {190, 100, kGridRgb, kWhiteRgb},   //
            {100, 130, kBlackRgb, kBlackRgb},  // the vertical axis over a grid column
            {75, 60, kBlackRgb, kBlackRgb},    // the horizontal axis
            {70, 130, kWhiteRgb, kWhiteRgb},   // between grid lines
        };
        for (const Expected& p : pixels) {
            QCOMPARE(rgbAt(withGrid, p.column, p.row), p.withGrid);
            QCOMPARE(rgbAt(plain, p.column, p.row), p.plain);
        }
    }

    // Readable axes: round labels at the pixels of their values, y labels centred on their
    // rows; an axis whose 0 is out of view runs along the left edge or the bottom of the band.
    // A y label that an x label would cover is left out.
    void readableAxes_data() {
        QTest::addColumn<int>("labelCount");
        QTest::addColumn<double>("X0");
        QTest::addColumn<double>("X1");
        QTest::addColumn<double>("ymin");
        QTest::addColumn<double>("ymax");
        QTest::addColumn<int>("R");
        QTest::addColumn<int>("C");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QStringList>("xTexts");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QStringList>("yTexts");
        // 200 x 150: band height 100, ymax on row 10, ymin on row 110; five label intervals.
        QTest::newRow("0 in view: the axes where they are")
            << 4 << -100.0 << 100.0 << -1.0 << 1.0 << 60 << 100 << QList<int>{0, 50, 100, 150, 200}
            << QStringList{"-100", "-50", "0", "50", "100"} << QList<int>{10, 35, 85, 110}
            << QStringList{"1.0", "0.5", "-0.5", "-1.0"};  // "0.0" would lie under "0"
        QTest::newRow("0 out of view: axes at the left and the bottom")
            << 5 << 10.0 << 20.0 << 5.0 << 6.0 << 110 << 0 << QList<int>{0, 40, 80, 120, 160, 200}
            << QStringList{"10", "12", "14", "16", "18", "20"} << QList<int>{10, 30, 50, 70, 90}
            << QStringList{"6.0", "5.8", "5.6", "5.4", "5.2"};  // "5.0" would lie under "10"
        QTest::newRow("tiny values far from 0")
            << 4 << 4.33334e-30 << 4.34e-30 << -3e-7 << -1e-7 << 110 << 0
            << QList<int>{20, 80, 140, 200}
            << QStringList{"4.334E-30", "4.336E-30", "4.338E-30", "4.340E-30"}
            << QList<int>{10, 35, 60, 85}
            << QStringList{"-1.0E-7", "-1.5E-7", "-2.0E-7",
                           "-2.5E-7"};  // "-3.0E-7" would lie under "4.334E-30"
    }
    void readableAxes() {
        QFETCH(int, labelCount);
        QFETCH(double, X0);
        QFETCH(double, X1);
        QFETCH(double, ymin);
        QFETCH(double, ymax);
        QFETCH(int, R);
        QFETCH(int, C);
        QFETCH(QList<int>, columns);
        QFETCH(QStringList, xTexts);
        QFETCH(QList<int>, rows);
        QFETCH(QStringList, yTexts);
        PlotFixture plot({}, ymin, ymax, labelCount);
        QImage bitmap;
        renderPlot(bitmap, 200, 150, X0, X1, plot.state, RenderOptions{false, false, true});

        const int boxHeight = QFontMetrics(labelFont(), &bitmap).height();
        std::vector<LabelAt> labels;
        for (int i = 0; i < std::max(columns.size(), rows.size()); ++i) {
            if (i < columns.size()) labels.push_back({columns[i], R - 10, xTexts[i]});
            if (i < rows.size()) labels.push_back({C, rows[i] - boxHeight / 2, yTexts[i]});
        }
        QCOMPARE(differenceOf(bitmap, expectedPlot(200, 150, R, C, labels)), QString());
    }
};

QTEST_MAIN(ViewRenderTest)
#include "viewrender_test.moc"
