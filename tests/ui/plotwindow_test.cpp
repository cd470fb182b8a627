// The road of a plot request through the windows: "Ok", the plot window in the corner at the
// stored size, the legend, resizing, the click read-out, switching windows and closing.

#include <QBuffer>
#include <QtTest>
#include <optional>

#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "tests/ui/programfixture.h"
#include "ui/plot/plotview.h"

using namespace zentorak;
using namespace zentorak::testing;

namespace {

constexpr QRgb kMarker = 0xFF00FF;

// Two formulas whose samples over -100..100 span exactly -1..1.
const char* const kFormulas = "x/100\n-x/100\n";
// x = 1 on the first formula: column 404, row 550 - nearest(1.01 * 275) + 10 = 282.
const QPoint kRedPixel(404, 282);
const QPoint kWhitePixel(100, 100);

QRgb rgbAt(const QImage& image, QPoint p) {
    return image.pixel(p) & kRgbMask;
}

// The rows of the legend's first line and of its second.
QRect legendLine(const QImage& legend, int line) {
    constexpr int kLineSpacing = 15;
    return {0, line * kLineSpacing, legend.width(), kLineSpacing};
}

}  // namespace

class PlotWindowTest : public QObject {
    Q_OBJECT

    std::optional<BlankBitmapDir> dir_;
    std::optional<Program> program_;

    Program& program() { return *program_; }
    TForm1& form1() { return program_->form1; }
    TForm2& form2() { return program_->form2; }
    TForm4& form4() { return program_->form4; }

    // Presses "Ok" with the formulas; whileOpen runs while the plot window is open, after its
    // first activation, and the window is closed after it whatever happens. Focus then returns
    // to the main window.
    PlotSeen plot(const char* formulas, const std::function<void()>& whileOpen = {}) {
        form1().Memo1->setPlainText(QString::fromUtf8(formulas));
        const PlotSeen seen = program().pressOk(whileOpen);
        if (!QTest::currentTestFailed()) program().backToMainWindow();
        return seen;
    }

    // A press on the plot window's mouse target at the client point showing bitmap pixel.
    void pressOn(QPoint pixel) {
        const std::optional<QPoint> client = clientPointShowing(pixel, outerSize(&form2()));
        QVERIFY(client);
        QTest::mouseClick(form2().Image1, Qt::LeftButton, {}, *client);
    }

  private slots:
    void initTestCase() {
        setDecimalSeparator('.');
        dir_.emplace();
    }
    void cleanupTestCase() { dir_.reset(); }

    // The windows as the program's start-up makes them.
    void init() {
        UI_STEP(dir_->restore());
        program_.emplace();
        QVERIFY(program_->started());
    }
    void cleanup() { program_.reset(); }

    // "Ok": the plot window opens in the corner at plotWidth x plotHeight with both curves, and
    // the legend above it lists the lines in their colours; the window paints what it copied.
    void okOpensThePlotAndTheLegend() {
        const PlotSeen seen = plot(kFormulas, [&] {
            QCOMPARE(form2().pos(), QPoint(0, 0));
            QCOMPARE(outerSize(&form2()), QSize(800, 600));
            QCOMPARE(form1().plotBitmap.size(), QSize(800, 600));
            QCOMPARE(rgbAt(form1().plotBitmap, kRedPixel), kRedRgb);
            QVERIFY(hasColour(form2().shownPicture(), kRedRgb));
            QVERIFY(hasColour(form2().shownPicture(), kBlueRgb));
            QCOMPARE(pictureOf(form2()), form2().shownPicture());

            QVERIFY(QTest::qWaitFor([&] { return form1().state.legendShown; }));
            QVERIFY(form4().isVisible());
            QCOMPARE(form4().pos(), QPoint(0, 0));
            QCOMPARE(outerSize(&form4()).height(), 2 * 50);
            QCOMPARE(form4().shownLines(), (std::vector<std::string>{"x/100", "-x/100"}));
            const QImage legend = form4().grab().toImage();
            QVERIFY(hasColour(legend, kRedRgb, legendLine(legend, 0)));
            QVERIFY(!hasColour(legend, kBlueRgb, legendLine(legend, 0)));
            QVERIFY(hasColour(legend, kBlueRgb, legendLine(legend, 1)));
        });
        QVERIFY(seen.closed);
        QCOMPARE(form1().state.legendShown, false);
        QVERIFY(!form4().isVisible());
    }

    // Five lines: 250 pixels high; the fifth line is red again, like the first.
    void legendColoursRepeatEveryFourLines() {
        form1().Memo1->setPlainText("x\nx+1\nx+2\nx+3\nx+4\n");
        const PlotSeen five = program().pressOkWithLegend([&] {
            QCOMPARE(outerSize(&form4()).height(), 5 * 50);
            const QImage legend = form4().grab().toImage();
            QVERIFY(hasColour(legend, kRedRgb, legendLine(legend, 4)));
        });
        QVERIFY(five.armed && five.closed);
    }

    // A plot of an empty formula box shows a legend without lines. That must not break later
    // showings: the next plot with lines shows its legend, and Escape closes the plot window
    // each time.
    void aLegendWithoutLinesBreaksNoLaterShowing() {
        const auto closeWithEscape = [&] {
            QVERIFY(Program::activate(form2()));
            QTest::keyClick(&form2(), Qt::Key_Escape);
            QVERIFY(QTest::qWaitFor([&] { return !form2().isVisible(); }));
        };
        for (const char* formulas : {"", "x", "", "x\nx+1"}) {
            form1().Memo1->setPlainText(QString::fromUtf8(formulas));
            std::vector<std::string> legendLines;
            const PlotSeen seen = program().pressOkWithLegend([&] {
                legendLines = form4().shownLines();
                closeWithEscape();
            });
            UI_STEP(program().backToMainWindow());
            QVERIFY2(seen.armed && seen.legendVisible, formulas);
            QCOMPARE(legendLines, form1().formulaLines());
            QVERIFY(!form4().isVisible());
        }
    }

    void legendHeightIsFiftyPixelsALine_data() {
        QTest::addColumn<qulonglong>("lines");
        QTest::addColumn<int>("height");
        QTest::newRow("none") << 0ULL << 0;
        QTest::newRow("three") << 3ULL << 150;
        QTest::newRow("the largest window") << 335544ULL << 16777200;
        QTest::newRow("past the largest window") << 335545ULL << QWIDGETSIZE_MAX;
        QTest::newRow("past 32 bits") << 42949673ULL << QWIDGETSIZE_MAX;
        // 50 times it is 2^64 + 34.
        QTest::newRow("a product past 64 bits") << 368934881474191033ULL << QWIDGETSIZE_MAX;
    }
    void legendHeightIsFiftyPixelsALine() {
        QFETCH(qulonglong, lines);
        QFETCH(int, height);
        QCOMPARE(legendOuterHeight(static_cast<std::size_t>(lines)), height);
    }

    // A press on a curve pixel reports its values with the renderer's row mapping; a press on
    // white shows nothing.
    void pressReadsOutThePixelSeen() {
        qsizetype afterCurve = 0;
        qsizetype afterWhite = 0;
        plot(kFormulas, [&] {
            UI_STEP(pressOn(kRedPixel));
            QVERIFY(program().boxes.waitForMoreThan(0));
            afterCurve = program().boxes.count();
            UI_STEP(pressOn(kWhitePixel));
            QVERIFY(eventsDrained());
            afterWhite = program().boxes.count();
        });
        QCOMPARE(afterCurve, 1);
        QCOMPARE(afterWhite, 1);
        const MessageBoxWatch::Shown& box = program().boxes.all().first();
        QCOMPARE(box.text, QStringLiteral("lenyomtad: 1 ; 0.0109090909090909"));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.title, QString("plotwindow_test"));
    }

    // A resize redraws on the blank bitmap at the new size, stores it and returns the window
    // to the corner.
    void resizeRedrawsOnABlankBitmap() {
        plot(kFormulas, [&] {
            form1().plotBitmap.setPixel(kWhitePixel, kMarker);
            form2().move(30, 40);
            setOuterSize(&form2(), 900, 700);
            QVERIFY(QTest::qWaitFor([&] { return form1().state.plotWidth == 900; }));
            QCOMPARE(form1().state.plotHeight, 700);
            QCOMPARE(form1().plotBitmap.size(), QSize(900, 700));
            QCOMPARE(rgbAt(form1().plotBitmap, kWhitePixel), kWhiteRgb);
            QVERIFY(hasColour(form1().plotBitmap, kRedRgb));
            QCOMPARE(form2().pos(), QPoint(0, 0));
        });
        if (QTest::currentTestFailed()) return;
        // The next plot opens at the stored size.
        const PlotSeen next = plot(kFormulas);
        QCOMPARE(next.outer, QSize(900, 700));
    }

    // Coming back from the legend renders again over the current bitmap, which is not blanked.
    void switchingFromTheLegendRendersAgain() {
        plot(kFormulas, [&] {
            QVERIFY(QTest::qWaitFor([&] { return form4().isActiveWindow(); }));
            form1().plotBitmap.setPixel(kWhitePixel, kMarker);
            form1().plotBitmap.setPixel(kRedPixel, 0xFFFFFFFF);
            QVERIFY(Program::activate(form2()));
            QVERIFY(
                QTest::qWaitFor([&] { return rgbAt(form1().plotBitmap, kRedPixel) == kRedRgb; }));
            QCOMPARE(rgbAt(form1().plotBitmap, kWhitePixel), kMarker);
        });
    }

    // The user closes the legend: it stays closed while the plot window is open (the renders of
    // later activations do not reopen it); the next plot opens it again.
    void legendClosedByTheUserStaysClosed() {
        plot(kFormulas, [&] {
            QVERIFY(QTest::qWaitFor([&] { return form4().isActiveWindow(); }));
            form4().close();
            QVERIFY(form1().state.legendShown);
            const QImage before = form2().shownPicture();
            form1().plotBitmap.setPixel(kWhitePixel, kMarker);
            QVERIFY(Program::activate(form2()));
            // The activation has rendered and copied again: the marker shows.
            QVERIFY(QTest::qWaitFor([&] { return form2().shownPicture() != before; }));
            QVERIFY(eventsDrained());
            QVERIFY(!form4().isVisible());
        });
        QCOMPARE(form1().state.legendShown, false);
        const PlotSeen next = program().pressOkWithLegend();
        QVERIFY(next.armed && next.closed);
    }

    // Closing blanks the bitmap from the file.
    void closeBlanksTheBitmapAndHidesTheLegend() {
        const PlotSeen seen = program().pressOkWithLegend();
        QVERIFY(seen.closed);
        QCOMPARE(form1().plotBitmap.size(), QSize(16, 16));
        QVERIFY(allWhite(form1().plotBitmap));
        QVERIFY(!form4().isVisible());
        QCOMPARE(form1().state.legendShown, false);
    }

    // Without the blank picture the window still closes: one error, then a white bitmap of the
    // current size, the legend hidden.
    void closeWithoutTheBlankBitmapStillCloses() {
        form1().Memo1->setPlainText(kFormulas);
        const PlotSeen seen = program().pressOkWithLegend([&] { dir_->remove(); });
        QVERIFY(seen.closed);
        QCOMPARE(program().boxes.texts(), QStringList{"Cannot open file nothing.bmp."});
        QCOMPARE(form1().plotBitmap.size(), QSize(800, 600));
        QVERIFY(allWhite(form1().plotBitmap));
        QVERIFY(!form4().isVisible());
        QCOMPARE(form1().state.legendShown, false);
    }

    // A resize with a broken blank picture fails before the size or the picture change.
    void resizeWithABrokenBlankBitmapChangesNothing() {
        plot(kFormulas, [&] {
            UI_STEP(dir_->write("not a bitmap"));
            const QImage before = form1().plotBitmap;
            setOuterSize(&form2(), 900, 700);
            QVERIFY(program().boxes.waitForMoreThan(0));
            QCOMPARE(program().boxes.text(), QStringLiteral("Bitmap image is not valid."));
            QCOMPARE(form1().state.plotWidth, 800);
            QCOMPARE(form1().state.plotHeight, 600);
            QCOMPARE(form1().plotBitmap, before);
            UI_STEP(dir_->restore());
        });
    }

    void loadBlankBitmap_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("message");
        QFile repoFile(ZENTORAK_BLANK_BITMAP);
        QVERIFY(repoFile.open(QIODevice::ReadOnly));
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            QImage(4, 4, QImage::Format_RGB32).save(&buffer, "PNG");
        }
        QTest::newRow("blank 24-bit bitmap") << repoFile.readAll() << true << "";
        QTest::newRow("missing") << QByteArray() << false << "Cannot open file nothing.bmp";
        QTest::newRow("text") << QByteArray("hello") << true << "Bitmap image is not valid";
        QTest::newRow("PNG under the name") << png << true << "Bitmap image is not valid";
    }
    void loadBlankBitmap() {
        QFETCH(QByteArray, content);
        QFETCH(bool, present);
        QFETCH(QString, message);
        if (present)
            UI_STEP(dir_->write(content));
        else
            UI_STEP(dir_->remove());
        QImage bitmap(3, 3, QImage::Format_RGB32);
        bitmap.fill(Qt::red);
        const QImage before = bitmap;
        try {
            loadBitmapFile(bitmap, kBlankBitmapFile);
            QVERIFY(message.isEmpty());
            QCOMPARE(bitmap.size(), QSize(16, 16));
            QCOMPARE(bitmap.format(), QImage::Format_RGB32);
            QVERIFY(allWhite(bitmap));
        } catch (const FileError& e) {
            QCOMPARE(QString::fromStdString(e.what()), message);
            QCOMPARE(bitmap, before);
        }
    }
};

QTEST_MAIN(PlotWindowTest)
#include "plotwindow_test.moc"
