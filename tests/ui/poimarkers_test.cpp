// The "Points of interest" marks: rings in the curve's colour at zeros, extrema and inflection
// points, a dashed line at a pole, the read-out of a pressed mark; and through the real windows,
// a plot with the option off exactly as without it.

#include <QtTest>

#include "analysis/pointsofinterest.h"
#include "runtime/numtext.h"
#include "tests/ui/programfixture.h"
#include "ui/desktop/viewoptions.h"
#include "ui/plot/plotcolors.h"
#include "ui/plot/poimarkers.h"
#include "ui/windows/analysiswindow.h"

using namespace zentorak;
using namespace zentorak::testing;

namespace {

// A 400 x 350 bitmap of [-5, 5] over [-10, 10]: x = -5 + column / 40, y = 0 at row 160, and
// 15 value units a row... precisely row = 300 - round((y + 10) * 15) + 10.
constexpr double kX0 = -5, kX1 = 5;

QImage whiteBitmap() {
    QImage bitmap(400, 350, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    return bitmap;
}

PlotState rangeState() {
    PlotState state;
    state.ymin = -10;
    state.ymax = 10;
    return state;
}

QRgb at(const QImage& image, int column, int row) {
    return image.pixel(column, row) & 0xFFFFFF;
}

}  // namespace

class PointsOfInterestTest : public QObject {
    Q_OBJECT

    std::optional<BlankBitmapDir> dir_;

  private slots:
    void initTestCase() {
        setDecimalSeparator('.');
        dir_.emplace();
    }
    void cleanupTestCase() {
        setViewOptions({});
        dir_.reset();
    }

    void marksStandInTheCurvesColours() {
        QImage bitmap = whiteBitmap();
        const PlotState state = rangeState();
        const std::vector<MarkedPoint> points = {
            {1, MarkKind::Zero, 1, 0, "zérushely: x = 1"},         // column 240, row 160
            {2, MarkKind::Extremum, 2, -2, "min: x = 2, y = -2"},  // column 280, row 190
            {1, MarkKind::Pole, -2, 0, "pólus: x = -2"},           // column 120
        };
        drawMarkedPoints(bitmap, points, kX0, kX1, state);
        const QRgb first = curveRgb(1) & 0xFFFFFF;
        const QRgb second = curveRgb(2) & 0xFFFFFF;
        // A ring of radius 3: its edge coloured, its middle white.
        for (const QPoint edge :
             {QPoint(243, 160), QPoint(237, 160), QPoint(240, 157), QPoint(240, 163)})
            QCOMPARE(at(bitmap, edge.x(), edge.y()), first);
        QCOMPARE(at(bitmap, 240, 160), 0xFFFFFFu);
        QCOMPARE(at(bitmap, 283, 190), second);
        QCOMPARE(at(bitmap, 280, 190), 0xFFFFFFu);
        // The pole's line is dashed: coloured and white rows alternate down column 120.
        int coloured = 0, white = 0;
        for (int row = 0; row < bitmap.height(); ++row)
            (at(bitmap, 120, row) == first ? coloured : white) += 1;
        QVERIFY(coloured > 100);
        QVERIFY(white > 50);
        QCOMPARE(at(bitmap, 121, 40), 0xFFFFFFu);
        // Nothing else is drawn.
        int drawn = 0;
        for (int row = 0; row < bitmap.height(); ++row)
            for (int column = 0; column < bitmap.width(); ++column)
                if (at(bitmap, column, row) != 0xFFFFFF && column != 120) ++drawn;
        QVERIFY(drawn > 0 && drawn <= 2 * 24);
    }

    void aPressOnOrNextToAMarkReadsItOut() {
        const QImage bitmap = whiteBitmap();
        const PlotState state = rangeState();
        const std::vector<MarkedPoint> points = {
            {1, MarkKind::Zero, 1, 0, "zérushely: x = 1"},
            {1, MarkKind::Zero, 1.15, 0, "zérushely: x = 1.15"},  // column 246: 6 to the right
            {1, MarkKind::Pole, -2, 0, "pólus: x = -2"},
        };
        struct Press {
            QPoint pixel;
            std::optional<std::string> readOut;
        };
        const Press presses[] = {
            {{240, 160}, "zérushely: x = 1"},    {{238, 163}, "zérushely: x = 1"},
            {{244, 160}, "zérushely: x = 1.15"},  // the nearer of two marks
            {{240, 166}, std::nullopt},           // 6 rows off
            {{120, 5}, "pólus: x = -2"},          // anywhere along the pole's line
            {{124, 300}, "pólus: x = -2"},       {{200, 160}, std::nullopt},
        };
        for (const Press& p : presses)
            QCOMPARE(markedPointAt(bitmap, points, p.pixel, kX0, kX1, state), p.readOut);
    }

    void markedPointsOfAnAnalysis() {
        const std::vector<MarkedPoint> marks =
            markedPointsOf({"x^3-3*x\n1/(x-1)", "-3", "3", true});
        QStringList readOuts;
        for (const MarkedPoint& m : marks)
            readOuts << QString::fromStdString(m.readOut);
        QVERIFY2(readOuts.contains(QString::fromUtf8("max: x = -1, y = 2")),
                 qPrintable(readOuts.join('|')));
        QVERIFY(readOuts.contains(QString::fromUtf8("min: x = 1, y = -2")));
        QVERIFY(readOuts.contains(QString::fromUtf8("zérushely: x = 0")));
        QVERIFY(readOuts.contains(QString::fromUtf8("inflexiós pont: x = 0, y = 0")));
        QVERIFY(readOuts.contains(QString::fromUtf8("pólus: x = 1")));
    }

    // Through the real windows: the option off leaves the picture exactly as it was; on, it
    // adds the marks and nothing away from them.
    void optionOffKeepsThePictureOnAddsTheMarks() {
        const auto plotOf = [](bool marks) {
            Program program;  // its menu puts the remembered options (all off) in force
            ViewOptions options;
            options.pointsOfInterest = marks;
            setViewOptions(options);
            if (!program.started()) return std::pair{QImage(), std::vector<MarkedPoint>{}};
            program.type("-3", "3", "600", "x^2-1");
            std::vector<MarkedPoint> shown;
            const PlotSeen seen =
                program.pressOk([&] { shown = program.form2.markedPointsShown(); });
            return std::pair{seen.bitmap, shown};
        };
        setViewOptions({});
        const auto [before, noMarks] = plotOf(false);
        QVERIFY(!before.isNull());
        QVERIFY(noMarks.empty());
        const auto [off, stillNoMarks] = plotOf(false);
        QCOMPARE(off, before);
        const auto [on, marks] = plotOf(true);
        setViewOptions({});
        QCOMPARE(marks.size(), std::size_t{3});  // two zeros, one minimum
        QCOMPARE(on.size(), before.size());
        int changed = 0;
        for (int row = 0; row < on.height(); ++row) {
            for (int column = 0; column < on.width(); ++column) {
                if (on.pixel(column, row) == before.pixel(column, row)) continue;
                ++changed;
                QCOMPARE(on.pixel(column, row) & 0xFFFFFF, curveRgb(1) & 0xFFFFFF);
            }
        }
        QVERIFY(changed > 0 && changed <= 3 * 24);
    }
};

QTEST_MAIN(PointsOfInterestTest)
#include "poimarkers_test.moc"
