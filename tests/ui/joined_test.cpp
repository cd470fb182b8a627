// Joined curves on rendered pictures: a curve is joined only where its formula is continuous,
// runs on to the edge next to a pole, keeps a peak between samples, and the command line's view
// options give the window's pixels.

#include <QtTest>
#include <cmath>
#include <functional>

#include "tests/ui/programfixture.h"
#include "ui/cli/headless.h"
#include "ui/desktop/viewoptions.h"
#include "ui/files/plotdocument.h"
#include "ui/plot/plotcolors.h"

using namespace zentorak;
using namespace zentorak::testing;

Q_DECLARE_METATYPE(zentorak::PlotDocument)
Q_DECLARE_METATYPE(zentorak::RenderOptions)

namespace {

struct Window {
    double from, to, ymin, ymax;
};

PlotDocument documentOf(const std::string& formula, const Window& v, int samples,
                        bool radian = false) {
    PlotDocument doc;
    doc.formulas = formula;
    doc.from = std::to_string(v.from);
    doc.to = std::to_string(v.to);
    doc.samples = std::to_string(samples);
    doc.ymin = std::to_string(v.ymin);
    doc.ymax = std::to_string(v.ymax);
    doc.autoRange = false;
    doc.radian = radian;
    return doc;
}

QImage joinedPicture(const PlotDocument& doc) {
    HeadlessRequest request;
    request.document = doc;
    request.render.connectPoints = true;
    return runHeadlessPlot(request).convertToFormat(QImage::Format_RGB32);
}

// The picture of the first curve with its geometry: where values land, which pixels it holds.
class Curve {
  public:
    Curve(const PlotDocument& doc, const Window& v) : image_(joinedPicture(doc)), view_(v) {}

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    int column(double x) const {
        return static_cast<int>(std::lround((x - view_.from) * width() / (view_.to - view_.from)));
    }
    int row(double y) const {
        const int band = height() - 50;
        return band -
               static_cast<int>(std::lround((y - view_.ymin) * band / (view_.ymax - view_.ymin))) +
               10;
    }
    bool at(int c, int r) const {
        return c >= 0 && c < width() && r >= 0 && r < height() && image_.pixel(c, r) == curveRgb(1);
    }
    // The curve's first pixel in columns [c0, c1] and rows [r0, r1], if any.
    std::optional<QPoint> firstIn(int c0, int c1, int r0, int r1) const {
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r)
                if (at(c, r)) return QPoint(c, r);
        return std::nullopt;
    }
    bool anyIn(int c0, int c1, int r0, int r1) const { return firstIn(c0, c1, r0, r1).has_value(); }
    // "none" when the curve leaves the area empty, else the pixel found: a failure's message.
    QByteArray noneIn(int c0, int c1, int r0, int r1) const {
        const std::optional<QPoint> p = firstIn(c0, c1, r0, r1);
        if (!p) return "none";
        return QStringLiteral("pixel at %1,%2").arg(p->x()).arg(p->y()).toUtf8();
    }

  private:
    QImage image_;
    Window view_;
};

}  // namespace

class JoinedTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { dir_.emplace(); }
    void cleanupTestCase() { dir_.reset(); }

    // tg in degrees: nothing crosses the middle at ±90, and each branch reaches the edge it
    // leaves for. 19 samples put 80 and 100 next to each other, a jump the plot's height holds.
    void tangentBreaksAtItsPoles_data() {
        QTest::addColumn<int>("samples");
        QTest::newRow("10000 samples, a new plot's count") << 10000;
        QTest::newRow("1000 samples") << 1000;
        QTest::newRow("19 samples, 20 degrees apart") << 19;
    }
    void tangentBreaksAtItsPoles() {
        QFETCH(int, samples);
        const Window v{-180, 180, -10, 10};
        const Curve tg(documentOf("tg(x)", v, samples), v);
        for (const double pole : {-90.0, 90.0}) {
            const int c = tg.column(pole);
            QVERIFY2(!tg.anyIn(c - 2, c + 2, tg.row(5), tg.row(-5)), "a stroke across the pole");
            // tg passes 10 about 6 degrees before its pole: 13 columns.
            QVERIFY2(tg.anyIn(c - 20, c, 0, 0), "the left branch stops below the top edge");
            QVERIFY2(tg.anyIn(c, c + 20, tg.height() - 1, tg.height() - 1),
                     "the right branch stops above the bottom edge");
        }
    }

    // 1/x runs to both edges next to 0 and never across it, also with samples far apart (21
    // samples step past 0, where the language's 1/0 would give a sample of its own).
    void reciprocalReachesBothEdges_data() {
        QTest::addColumn<int>("samples");
        QTest::newRow("1000 samples") << 1000;
        QTest::newRow("21 samples") << 21;
    }
    void reciprocalReachesBothEdges() {
        QFETCH(int, samples);
        const Window v{-10, 10, -10, 10};
        const Curve reciprocal(documentOf("1/x", v, samples), v);
        const int c = reciprocal.column(0);
        QVERIFY(reciprocal.anyIn(c, c + 4, 0, 0));
        QVERIFY(reciprocal.anyIn(c - 4, c, reciprocal.height() - 1, reciprocal.height() - 1));
        QCOMPARE(reciprocal.noneIn(c - 2, c + 2, reciprocal.row(5), reciprocal.row(-5)), "none");
    }

    // sg jumps at 0: no pixel between its levels anywhere.
    void signIsNotJoinedAcrossZero() {
        const Window v{-10, 10, -2, 2};
        const Curve sg(documentOf("sg(x)", v, 1000), v);
        QVERIFY(!sg.anyIn(0, sg.width() - 1, sg.row(0.9), sg.row(0.1)));
        QVERIFY(!sg.anyIn(0, sg.width() - 1, sg.row(-0.1), sg.row(-0.9)));
        QVERIFY(sg.anyIn(sg.column(1), sg.column(9), sg.row(1) - 1, sg.row(1) + 1));
        QVERIFY(sg.anyIn(sg.column(-9), sg.column(-1), sg.row(-1) - 1, sg.row(-1) + 1));
    }

    // 30 samples of sin over [-7, 7]: every column holds the curve, touching its neighbour's
    // pixels (dots alone leave nearly every column empty).
    void sineHasNoGaps() {
        const Window v{-7, 7, -1.5, 1.5};
        const Curve sine(documentOf("sin(x)", v, 30, true), v);
        const auto rowsOf = [&](int c) {
            std::vector<int> rows;
            for (int r = 0; r < sine.height(); ++r)
                if (sine.at(c, r)) rows.push_back(r);
            return rows;
        };
        // From the first sample's column to the last one's.
        int first = 0;
        while (first < sine.width() && rowsOf(first).empty())
            ++first;
        int last = sine.width() - 1;
        while (last > first && rowsOf(last).empty())
            --last;
        QVERIFY(last - first > sine.width() * 9 / 10);
        std::vector<int> previous = rowsOf(first);
        for (int c = first + 1; c <= last; ++c) {
            const std::vector<int> rows = rowsOf(c);
            QVERIFY2(!rows.empty(), qPrintable(QStringLiteral("column %1 is empty").arg(c)));
            const bool touching = std::any_of(rows.begin(), rows.end(), [&](int r) {
                return std::any_of(previous.begin(), previous.end(),
                                   [&](int p) { return std::abs(p - r) <= 1; });
            });
            QVERIFY2(touching, qPrintable(QStringLiteral("a gap before column %1").arg(c)));
            previous = rows;
        }
    }

    // 101 samples over [-100, 100] step past the narrow peak at 0; the picture still reaches its
    // height 1 there, and not beyond.
    void peakBetweenSamplesKeepsItsHeight() {
        const Window v{-100, 100, 0, 1.2};
        const Curve peak(documentOf("1/(1+10000*x^2)", v, 101), v);
        const int c = peak.column(0);
        QVERIFY(peak.anyIn(c - 1, c + 1, peak.row(1) - 1, peak.row(1) + 1));
        QVERIFY(!peak.anyIn(0, peak.width() - 1, 0, peak.row(1) - 2));
    }

    // The command line's options give the window's pixels with the same option on.
    void commandLineAsTheWindow_data() {
        QTest::addColumn<RenderOptions>("options");
        QTest::newRow("connect") << RenderOptions{true, false, false};
        QTest::newRow("grid") << RenderOptions{false, true, false};
        QTest::newRow("readable axes") << RenderOptions{false, false, true};
        QTest::newRow("all") << RenderOptions{true, true, true};
    }
    void commandLineAsTheWindow() {
        QFETCH(RenderOptions, options);
        PlotDocument doc = documentOf("tg(x)\n1/x\nsg(x)\nsin(x)", Window{-180, 180, -3, 3}, 500);
        Program program;
        QVERIFY(program.started());
        ViewOptions view;
        view.render = options;
        setViewOptions(view);  // after the window has put the remembered ones in force
        auto* menu = program.form1.findChild<PlotDocumentMenu*>();
        QVERIFY(menu);
        menu->apply(doc);
        const PlotSeen seen = program.pressOk();
        setViewOptions(ViewOptions{});
        QVERIFY(seen.opened && seen.armed);

        HeadlessRequest request;
        request.document = doc;
        request.render = options;
        QCOMPARE(runHeadlessPlot(request).convertToFormat(QImage::Format_RGB32),
                 seen.bitmap.convertToFormat(QImage::Format_RGB32));
    }

    // Without the options the command line draws the plain picture, whatever the window keeps.
    void windowOptionsDoNotReachTheCommandLine() {
        HeadlessRequest request;
        request.document = documentOf("tg(x)", Window{-180, 180, -3, 3}, 500);
        const QImage plain = runHeadlessPlot(request);
        setViewOptions(ViewOptions{{true, true, true}, true});
        const QImage remembered = runHeadlessPlot(request);
        setViewOptions(ViewOptions{});
        QCOMPARE(remembered, plain);
    }

  private:
    std::optional<BlankBitmapDir> dir_;
};

QTEST_MAIN(JoinedTest)
#include "joined_test.moc"
