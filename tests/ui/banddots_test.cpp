// The dots drawn on several threads, each in its own band of rows, against one thread: the same
// picture to the pixel with every view option, every thread count and bitmaps whose rows do not
// split evenly, for curves that cover each other many times over.

#include <QtTest>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "tests/sampling/threadsvariable.h"
#include "tests/ui/plotfixture.h"
#include "ui/plot/banddots.h"
#include "ui/plot/plotrender.h"

using namespace zentorak;
using namespace zentorak::testing;

namespace {

constexpr int kPointsPerCurve = 300'000;

// Four dense curves over [-120, 120] that cross and overlap one another and themselves, with
// points beyond every edge, points that are not numbers or infinite, and an empty curve in the
// middle (which still takes its colour). Shown over [-100, 100] x [-1, 1].
std::vector<PointTable> overlappingCurves() {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<PointTable> tables(5);
    for (int i = 0; i < kPointsPerCurve; ++i) {
        const double x = -120 + 240.0 * i / kPointsPerCurve;
        tables[0].push_back({x, std::sin(x / 7)});
        tables[1].push_back({-x, 1.3 * std::cos(x / 5)});  // right to left, beyond the top
        tables[3].push_back({x, std::sin(x / 7) * std::cos(x)});
        tables[4].push_back({std::fmod(x * 37, 100), x / 100});  // back and forth over all rows
    }
    for (PointTable* table : {&tables[0], &tables[3]}) {
        table->insert(table->begin() + 1000,
                      {{nan, 0}, {0, nan}, {inf, 0}, {0, -inf}, {1e300, 1e300}});
    }
    return tables;
}

struct Options {
    const char* name;
    RenderOptions render;
};

const Options kOptions[] = {
    {"dots", {}},
    {"grid", {false, true, false}},
    {"readable axes", {false, false, true}},
    {"grid and readable axes", {false, true, true}},
    {"joined", {true, false, false}},
};

QImage rendered(PlotFixture& plot, int W, int H, const RenderOptions& options,
                const char* threads) {
    const ThreadsVariable variable(threads);
    QImage bitmap;
    renderPlot(bitmap, W, H, -100, 100, plot.state, options);
    return bitmap;
}

}  // namespace

class BandDotsTest : public QObject {
    Q_OBJECT

  private slots:
    void aRenderOnSeveralThreadsIsTheOneThreadPicture() {
        PlotFixture plot(overlappingCurves(), -1, 1, 10);
        const struct { int W, H; } sizes[] = {{800, 600}, {333, 97}, {1, 1200}};
        for (const auto& size : sizes)
            for (const Options& options : kOptions) {
                const QImage one = rendered(plot, size.W, size.H, options.render, "1");
                for (const char* threads : {"2", "3", "7"}) {
                    const QImage many = rendered(plot, size.W, size.H, options.render, threads);
                    QVERIFY2(many == one, qPrintable(QStringLiteral("%1 at %2 x %3, %4 threads")
                                                         .arg(options.name)
                                                         .arg(size.W)
                                                         .arg(size.H)
                                                         .arg(threads)));
                }
            }
    }

    // The comparison above means something only if the bands draw: they do from
    // kMinimumDotsPerThread points a thread, and leave the drawing to one thread below that,
    // with one thread asked, and on a bitmap of another format.
    void theBandsDrawWhereThreadsPay() {
        PlotFixture plot(overlappingCurves(), -1, 1, 10);
        const PointMapping mapping(-100, 0.25, -1, 2.0L / 550, 550);
        // Whether the bands drew, and whether the bitmap changed: never one without the other.
        const auto draws = [&](QImage bitmap, unsigned threads) {
            bitmap.fill(Qt::white);
            const QImage blank = bitmap.copy();
            const bool drew = plotDotsInBands(bitmap, mapping, *plot.curves, threads);
            return std::make_pair(drew, bitmap != blank);
        };
        const QImage rgb32(800, 600, QImage::Format_RGB32);
        const auto drew = std::make_pair(true, true);
        const auto left = std::make_pair(false, false);
        QVERIFY(draws(rgb32, 2) == drew);
        QVERIFY(draws(rgb32, 256) == drew);
        QVERIFY(draws(rgb32, 1) == left);
        QVERIFY(draws(QImage(800, 600, QImage::Format_ARGB32), 2) == left);

        PlotFixture few({PointTable(kMinimumDotsPerThread * 2 - 1, tpont{0, 0})}, -1, 1, 10);
        QImage bitmap = rgb32;
        QVERIFY(!plotDotsInBands(bitmap, mapping, *few.curves, 8));
    }
};

QTEST_MAIN(BandDotsTest)
#include "banddots_test.moc"
