// The road of a plot request through the windows: "Ok", the plot window in the corner at the
// stored size, the legend, resizing, the click read-out, switching windows and closing.

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "tests/ui/uitest.h"
#include "ui/bitmapfile.h"
#include "ui/fvnev.h"
#include "ui/kirajzol.h"
#include "ui/mainwin.h"
#include "ui/outersize.h"
#include "ui/plotview.h"
#include "ui/settings.h"

using namespace zentorak;
using zentorak::testing::clientPointShowing;
using zentorak::testing::ErrorBoxWatch;
using zentorak::testing::OnModal;

namespace {

constexpr QRgb kRgbMask = 0xFFFFFF;
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kBlue = 0x0000FF;
constexpr QRgb kMarker = 0xFF00FF;

// Two formulas whose samples over -100..100 span exactly -1..1.
const char* const kFormulas = "x/100\n-x/100\n";
// x = 1 on the first formula: column 404, row 550 - nearest(1.01 * 275) + 10 = 282.
const QPoint kRedPixel(404, 282);
const QPoint kWhitePixel(100, 100);

bool hasColour(const QImage& image, QRect area, QRgb colour) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.valid(x, y) && (image.pixel(x, y) & kRgbMask) == colour) return true;
    return false;
}

QRgb rgbAt(const QImage& image, QPoint p) {
    return image.pixel(p) & kRgbMask;
}

}  // namespace

class PlotWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm4> form4_;

    void putBlankBitmap() {
        QFile::remove(kBlankBitmapFile);
        QVERIFY(QFile::copy(ZENTORAK_BLANK_BITMAP, kBlankBitmapFile));
    }
    void putBlankBitmapContent(const QByteArray& content) {
        QFile::remove(kBlankBitmapFile);
        QFile file(kBlankBitmapFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Presses "Ok" with the formulas; scenario runs while the plot window is open, after its
    // first activation, and the window is closed after it whatever happens.
    void plot(const char* formulas, const std::function<void()>& scenario) {
        form1_->Memo1->setPlainText(QString::fromUtf8(formulas));
        bool ran = false;
        OnModal whilePlotOpen(
            [&](QWidget* modal) {
                ran = true;
                // When the legend hides, a window manager gives the activation to the plot
                // window, and to the main window when that closes; offscreen gives it to none.
                auto closeAtEnd = qScopeGuard([&] {
                    if (!modal->isVisible()) return;
                    modal->activateWindow();
                    QTRY_VERIFY(modal->isActiveWindow());
                    modal->close();
                });
                QCOMPARE(modal, form2_.get());
                QTRY_VERIFY(form1_->state.resizeArmed);
                scenario();
            },
            form1_.get());
        form1_->button1->click();
        QVERIFY(ran);
        QVERIFY(!form2_->isVisible());
        form1_->activateWindow();
        QTRY_VERIFY(form1_->isActiveWindow());
    }

    // A press on the plot window's mouse target at the client point showing bitmap pixel.
    void pressOn(QPoint pixel) {
        const std::optional<QPoint> client = clientPointShowing(pixel, outerSize(form2_.get()));
        QVERIFY(client);
        QTest::mouseClick(form2_->Image1, Qt::LeftButton, {}, *client);
    }

  private slots:
    void initTestCase() {
        setDecimalSeparator('.');
        QVERIFY(dir_.isValid());
        QVERIFY(QDir::setCurrent(dir_.path()));
    }

    // The windows as the program's start-up makes them.
    void init() {
        putBlankBitmap();
        form1_ = std::make_unique<TForm1>();
        form2_ = std::make_unique<TForm2>(form1_->plotSource());
        form3_ = std::make_unique<TForm3>(form1_->state);
        form4_ = std::make_unique<TForm4>(form1_->state, [this] { return form1_->formulaLines(); });
        form1_->setForms(form2_.get(), form3_.get());
        form2_->setLegend(form4_.get());
        form1_->show();
        QVERIFY(QTest::qWaitForWindowActive(form1_.get()));
    }
    void cleanup() {
        form4_.reset();
        form3_.reset();
        form2_.reset();
        form1_.reset();
    }

    // "Ok": the plot window opens in the corner at plotWidth x plotHeight with both curves, and
    // the legend above it lists the lines in their colours; the window paints what it copied.
    void okOpensThePlotAndTheLegend() {
        plot(kFormulas, [&] {
            QCOMPARE(form2_->pos(), QPoint(0, 0));
            QCOMPARE(outerSize(form2_.get()), QSize(800, 600));
            QCOMPARE(form1_->plotBitmap.size(), QSize(800, 600));
            QCOMPARE(rgbAt(form1_->plotBitmap, kRedPixel), kRed);
            QVERIFY(hasColour(form2_->shownPicture(), form2_->rect(), kRed));
            QVERIFY(hasColour(form2_->shownPicture(), form2_->rect(), kBlue));
            QCOMPARE(form2_->grab().toImage().convertToFormat(QImage::Format_RGB32),
                     form2_->shownPicture());

            QTRY_VERIFY(form1_->state.legendShown);
            QVERIFY(form4_->isVisible());
            QCOMPARE(form4_->pos(), QPoint(0, 0));
            QCOMPARE(outerSize(form4_.get()).height(), 2 * 50);
            QCOMPARE(form4_->shownLines(), (std::vector<std::string>{"x/100", "-x/100"}));
            const QImage legend = form4_->grab().toImage();
            QVERIFY(hasColour(legend, {0, 0, legend.width(), 15}, kRed));
            QVERIFY(!hasColour(legend, {0, 0, legend.width(), 15}, kBlue));
            QVERIFY(hasColour(legend, {0, 15, legend.width(), 15}, kBlue));
        });
        QCOMPARE(form1_->state.legendShown, false);
        QVERIFY(!form4_->isVisible());
    }

    // Three lines: 150 pixels high; the fifth line is red again, like the first.
    void legendColoursRepeatEveryFourLines() {
        plot("x\nx+1\nx+2\nx+3\nx+4\n", [&] {
            QTRY_VERIFY(form1_->state.legendShown);
            QCOMPARE(outerSize(form4_.get()).height(), 5 * 50);
            const QImage legend = form4_->grab().toImage();
            QVERIFY(hasColour(legend, {0, 60, legend.width(), 15}, kRed));
        });
    }

    // A press on a curve pixel reports its values with the renderer's row mapping; a press on
    // white shows nothing.
    void pressReadsOutThePixelSeen() {
        plot(kFormulas, [&] {
            {
                ErrorBoxWatch box(form2_.get());
                pressOn(kRedPixel);
                QTRY_VERIFY(box.shown());
                QCOMPARE(box.text(), QStringLiteral("lenyomtad: 1 ; 0.0109090909090909"));
                QCOMPARE(box.icon(), QMessageBox::NoIcon);
                QCOMPARE(box.title(), QString("plotwindow_test"));
            }
            ErrorBoxWatch none(form2_.get());
            pressOn(kWhitePixel);
            QTest::qWait(50);
            QVERIFY(!none.shown());
        });
    }

    // A resize redraws on the blank bitmap at the new size, stores it and returns the window
    // to the corner.
    void resizeRedrawsOnABlankBitmap() {
        plot(kFormulas, [&] {
            form1_->plotBitmap.setPixel(kWhitePixel, kMarker);
            form2_->move(30, 40);
            setOuterSize(form2_.get(), 900, 700);
            QTRY_COMPARE(form1_->state.plotWidth, 900);
            QCOMPARE(form1_->state.plotHeight, 700);
            QCOMPARE(form1_->plotBitmap.size(), QSize(900, 700));
            QCOMPARE(rgbAt(form1_->plotBitmap, kWhitePixel), 0xFFFFFFu);
            QVERIFY(hasColour(form1_->plotBitmap, {0, 0, 900, 700}, kRed));
            QCOMPARE(form2_->pos(), QPoint(0, 0));
        });
        // The next plot opens at the stored size.
        plot(kFormulas, [&] { QCOMPARE(outerSize(form2_.get()), QSize(900, 700)); });
    }

    // Coming back from the legend renders again over the current bitmap, which is not blanked.
    void switchingFromTheLegendRendersAgain() {
        plot(kFormulas, [&] {
            QTRY_VERIFY(form4_->isActiveWindow());
            form1_->plotBitmap.setPixel(kWhitePixel, kMarker);
            form1_->plotBitmap.setPixel(kRedPixel, 0xFFFFFFFF);
            form2_->activateWindow();
            QTRY_COMPARE(rgbAt(form1_->plotBitmap, kRedPixel), kRed);
            QCOMPARE(rgbAt(form1_->plotBitmap, kWhitePixel), kMarker);
        });
    }

    // The user closes the legend: it stays closed while the plot window is open; the next plot
    // opens it again.
    void legendClosedByTheUserStaysClosed() {
        plot(kFormulas, [&] {
            QTRY_VERIFY(form4_->isActiveWindow());
            form4_->close();
            QVERIFY(form1_->state.legendShown);
            form2_->activateWindow();
            QTRY_VERIFY(form2_->isActiveWindow());
            QTest::qWait(50);
            QVERIFY(!form4_->isVisible());
        });
        QCOMPARE(form1_->state.legendShown, false);
        plot(kFormulas, [&] { QTRY_VERIFY(form4_->isVisible()); });
    }

    // Closing blanks the bitmap from the file.
    void closeBlanksTheBitmapAndHidesTheLegend() {
        plot(kFormulas, [&] { QTRY_VERIFY(form4_->isVisible()); });
        QCOMPARE(form1_->plotBitmap.size(), QSize(16, 16));
        QVERIFY(!hasColour(form1_->plotBitmap, {0, 0, 16, 16}, 0));
        QVERIFY(!form4_->isVisible());
        QCOMPARE(form1_->state.legendShown, false);
    }

    // Without the blank picture the window still closes: one error, then a white bitmap of the
    // current size, the legend hidden.
    void closeWithoutTheBlankBitmapStillCloses() {
        plot(kFormulas, [&] {
            QTRY_VERIFY(form4_->isVisible());
            QVERIFY(QFile::remove(kBlankBitmapFile));
            ErrorBoxWatch box(form2_.get());
            form2_->close();
            QVERIFY(box.shown());
            QCOMPARE(box.text(), QStringLiteral("Cannot open file nothing.bmp."));
        });
        QCOMPARE(form1_->plotBitmap.size(), QSize(800, 600));
        QVERIFY(!hasColour(form1_->plotBitmap, {0, 0, 800, 600}, kRed));
        QVERIFY(!form4_->isVisible());
        QCOMPARE(form1_->state.legendShown, false);
    }

    // A resize with a broken blank picture fails before the size or the picture change.
    void resizeWithABrokenBlankBitmapChangesNothing() {
        plot(kFormulas, [&] {
            putBlankBitmapContent("not a bitmap");
            const QImage before = form1_->plotBitmap;
            ErrorBoxWatch box(form2_.get());
            setOuterSize(form2_.get(), 900, 700);
            QTRY_VERIFY(box.shown());
            QCOMPARE(box.text(), QStringLiteral("Bitmap image is not valid."));
            QCOMPARE(form1_->state.plotWidth, 800);
            QCOMPARE(form1_->state.plotHeight, 600);
            QCOMPARE(form1_->plotBitmap, before);
            putBlankBitmap();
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
            putBlankBitmapContent(content);
        else
            QFile::remove(kBlankBitmapFile);
        QImage bitmap(3, 3, QImage::Format_RGB32);
        bitmap.fill(Qt::red);
        const QImage before = bitmap;
        try {
            loadBitmapFile(bitmap, kBlankBitmapFile);
            QVERIFY(message.isEmpty());
            QCOMPARE(bitmap.size(), QSize(16, 16));
            QCOMPARE(bitmap.format(), QImage::Format_RGB32);
            QVERIFY(!hasColour(bitmap, {0, 0, 16, 16}, 0));
        } catch (const FileError& e) {
            QCOMPARE(QString::fromStdString(e.what()), message);
            QCOMPARE(bitmap, before);
        }
    }
};

QTEST_MAIN(PlotWindowTest)
#include "plotwindow_test.moc"
