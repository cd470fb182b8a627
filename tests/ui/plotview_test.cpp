// The stretched copy onto the plot window and the click read-out: a press tests and reports the
// bitmap pixel that is seen under the pointer, with the renderer's own row mapping.

#include <QtTest>
#include <optional>
#include <string>

#include "runtime/numtext.h"
#include "tests/ui/plotfixture.h"
#include "tests/ui/uitest.h"
#include "ui/plot/plotrender.h"
#include "ui/plot/plotview.h"

using namespace zentorak;
using namespace zentorak::testing;

namespace {

// A bitmap whose every pixel has a colour of its own.
QImage numberedBitmap(QSize size) {
    QImage bitmap(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            bitmap.setPixel(x, y, 0xFF000000u | static_cast<QRgb>(x << 10 | y));
    return bitmap;
}

// The worked plot: -100..100 at 800 x 600, values -1..1, ten label intervals, a constant 0.5.
struct WorkedPlot {
    PlotFixture plot{{{{0.5 * -100, 0.5}, {-50, 0.5}}}, -1, 1, 10};
    QImage bitmap;
    QSize copied{800, 600};

    WorkedPlot() {
        plot.state.plotWidth = 800;
        plot.state.plotHeight = 600;
        renderPlot(bitmap, 800, 600, -100, 100, plot.state);
    }
    std::optional<std::string> pressAt(QPoint client) {
        return readOutMessage(bitmap, copied, client, plot.state, -100, 100);
    }
};

}  // namespace

class PlotViewTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { setDecimalSeparator('.'); }

    // Every client pixel shows the bitmap pixel that the read-out maps it to; the copy starts at
    // client (1, 1), leaves one bitmap row and column out, and the window clips the rest.
    void copyShowsWhatTheReadOutTests_data() {
        QTest::addColumn<QSize>("copied");
        QTest::addColumn<QSize>("client");
        QTest::newRow("800x600, no frame") << QSize(800, 600) << QSize(800, 600);
        QTest::newRow("800x600, framed") << QSize(800, 600) << QSize(798, 575);
        QTest::newRow("10x7") << QSize(10, 7) << QSize(10, 7);
        QTest::newRow("2x2") << QSize(2, 2) << QSize(2, 2);
        QTest::newRow("1x1: nothing lands") << QSize(1, 1) << QSize(1, 1);
    }
    void copyShowsWhatTheReadOutTests() {
        QFETCH(QSize, copied);
        QFETCH(QSize, client);
        const QImage bitmap = numberedBitmap(copied);
        const QImage shown = stretchedCopy(bitmap, copied, client);
        QCOMPARE(shown.size(), client);
        QSet<int> shownColumns;
        QSet<int> shownRows;
        for (int y = 0; y < client.height(); ++y) {
            for (int x = 0; x < client.width(); ++x) {
                const std::optional<QPoint> pixel = bitmapPixelAt({x, y}, copied);
                QCOMPARE(pixel.has_value(),
                         x >= 1 && y >= 1 && x < copied.width() && y < copied.height());
                const QRgb expected = pixel ? bitmap.pixel(*pixel) : 0xFFFFFFFF;
                QCOMPARE(shown.pixel(x, y), expected);
                if (pixel) {
                    shownColumns.insert(pixel->x());
                    shownRows.insert(pixel->y());
                }
            }
        }
        if (client == copied) {
            QCOMPARE(shownColumns.size(), copied.width() - 1);
            QCOMPARE(shownRows.size(), copied.height() - 1);
        }
    }

    void readOut_data() {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QString>("message");
        // On the horizontal axis, between two labels: y 0, the axis value (the row mapping with
        // 50 read -0.0363636363636364 here).
        QTest::newRow("horizontal axis") << QPoint(300, 285) << "lenyomtad: -25 ; 0";
        QTest::newRow("vertical axis") << QPoint(400, 30) << "lenyomtad: 0 ; 0.927272727272727";
        // The constant 0.5 at x = -50 is plotted at row 148; the read-out is within half a row.
        QTest::newRow("curve pixel") << QPoint(200, 148) << "lenyomtad: -50 ; 0.498181818181818";
        QTest::newRow("background") << QPoint(100, 100) << "";
        // The label box of 0.8 at (400, 55) covers the axis with white.
        QTest::newRow("label background") << QPoint(400, 56) << "";
    }
    void readOut() {
        QFETCH(QPoint, pixel);
        QFETCH(QString, message);
        WorkedPlot worked;
        const std::optional<QPoint> client = clientPointShowing(pixel, worked.copied);
        QVERIFY(client);
        const std::optional<std::string> shown = worked.pressAt(*client);
        QCOMPARE(QString::fromStdString(shown.value_or("")), message);
    }

    // The curve pixel at bitmap (200, 148) is shown at client (201, 149), where the bitmap itself
    // is white: the press reports the pixel seen, not the one at the raw client coordinates.
    void pressTestsThePixelSeenNotTheRawOne() {
        WorkedPlot worked;
        QCOMPARE(worked.bitmap.pixel(201, 149) & 0xFFFFFF, 0xFFFFFFu);
        QVERIFY(worked.pressAt({201, 149}).has_value());
    }

    // Outside the copy (client column or row 0) the window's white background shows.
    void pressBesideTheCopyGivesNothing() {
        WorkedPlot worked;
        QVERIFY(!worked.pressAt({0, 286}).has_value());
        QVERIFY(!worked.pressAt({400, 0}).has_value());
    }

    // The values come before the pixel test: their division errors show wherever the press is.
    void readOutDivisionErrors_data() {
        QTest::addColumn<int>("plotWidth");
        QTest::addColumn<int>("plotHeight");
        QTest::addColumn<QPoint>("client");
        QTest::newRow("width 0, on the axis") << 0 << 600 << QPoint(400, 286);
        QTest::newRow("width 0, on white") << 0 << 600 << QPoint(100, 100);
        QTest::newRow("height 50, on white") << 800 << 50 << QPoint(100, 100);
        QTest::newRow("height 50, beside the copy") << 800 << 50 << QPoint(0, 0);
    }
    void readOutDivisionErrors() {
        QFETCH(int, plotWidth);
        QFETCH(int, plotHeight);
        QFETCH(QPoint, client);
        WorkedPlot worked;
        worked.plot.state.plotWidth = plotWidth;
        worked.plot.state.plotHeight = plotHeight;
        QCOMPARE(errorMessageOf([&] { worked.pressAt(client); }),
                 std::string("Floating point division by zero"));
    }
};

QTEST_MAIN(PlotViewTest)
#include "plotview_test.moc"
