// Inputs at the edges, through the real windows: blank pictures that are missing, broken or huge,
// settings far outside the usual, and a run of ten million samples. Each ends in a plot or a
// clear message, never in a crash or a hang, and the program goes on working afterwards.

#include <QBuffer>
#include <QDataStream>
#include <QtTest>
#include <optional>

#include "runtime/numtext.h"
#include "tests/ui/programfixture.h"

using namespace zentorak;
using namespace zentorak::testing;

namespace {

const QString kOutOfMemory = QStringLiteral("Out of memory.");
constexpr quint32 kUncompressed = 0;
constexpr quint32 kRunLength8 = 1;

// A BMP file with a 40-byte info header.
QByteArray bmpFile(qint32 width, qint32 height, quint16 bitsPerPixel, quint32 compression,
                   const QList<QRgb>& palette, const QByteArray& pixels) {
    constexpr quint32 kFileHeaderBytes = 14;
    constexpr quint32 kInfoHeaderBytes = 40;
    constexpr qint32 kPixelsPerMetre = 2835;
    const quint32 offset = kFileHeaderBytes + kInfoHeaderBytes + 4 * palette.size();
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    out << quint32(offset + pixels.size()) << quint16(0) << quint16(0) << offset;
    out << kInfoHeaderBytes << width << height << quint16(1) << bitsPerPixel << compression
        << quint32(pixels.size()) << kPixelsPerMetre << kPixelsPerMetre << quint32(palette.size())
        << quint32(0);
    for (const QRgb colour : palette)
        out << quint8(qBlue(colour)) << quint8(qGreen(colour)) << quint8(qRed(colour)) << quint8(0);
    out.writeRawData(pixels.constData(), pixels.size());
    return file;
}

// side x side white pixels, one bit each.
QByteArray whiteOneBitBitmap(qint32 side) {
    const qsizetype rowBytes = (side + 31) / 32 * 4;
    return bmpFile(side, side, 1, kUncompressed, {qRgb(255, 255, 255), qRgb(0, 0, 0)},
                   QByteArray(rowBytes * side, '\0'));
}

// side x side white pixels, run-length encoded: a few bytes a row.
QByteArray whiteRunLengthBitmap(qint32 side) {
    constexpr int kLongestRun = 255;
    QByteArray row;
    for (int left = side; left > 0; left -= kLongestRun)
        row.append(char(std::min(left, kLongestRun))).append('\0');
    row.append('\0').append('\0');  // end of the row
    QByteArray pixels = row.repeated(side);
    pixels.append('\0').append('\1');  // end of the picture
    return bmpFile(side, side, 8, kRunLength8, {qRgb(255, 255, 255)}, pixels);
}

QByteArray programBlankBitmap() {
    QFile file(ZENTORAK_BLANK_BITMAP);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray png() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.save(&buffer, "PNG");
    return bytes;
}

// A run of many samples: about a second in the release build, a few under the sanitizers.
constexpr int kManySamples = 10'000'000;

}  // namespace

class ExtremesTest : public QObject {
    Q_OBJECT

    std::optional<BlankBitmapDir> dir_;

  private slots:
    void initTestCase() {
        setDecimalSeparator('.');
        dir_.emplace();
    }
    void cleanupTestCase() { dir_.reset(); }
    void init() { dir_->restore(); }

    // "nothing.bmp" is put in place once the plot is up. A resize and the close each load it:
    // the same message both times, or a picture that loads; the window closes either way.
    void blankPictures_data() {
        QTest::addColumn<std::optional<QByteArray>>("content");  // none: no file
        QTest::addColumn<QString>("message");                    // empty: it loads
        const QByteArray blank = programBlankBitmap();
        QVERIFY(!blank.isEmpty());
        QTest::newRow("missing") << std::optional<QByteArray>() << "Cannot open file nothing.bmp.";
        QTest::newRow("empty") << std::optional(QByteArray()) << "Bitmap image is not valid.";
        QTest::newRow("header cut short")
            << std::optional(blank.left(30)) << "Bitmap image is not valid.";
        QTest::newRow("pixel rows cut short")
            << std::optional(blank.left(blank.size() / 2)) << "Bitmap image is not valid.";
        QTest::newRow("a PNG under the name")
            << std::optional(png()) << "Bitmap image is not valid.";
        // More pixels than Qt's reader takes at all (2^28).
        QTest::newRow("20000 x 20000")
            << std::optional(whiteRunLengthBitmap(20000)) << "Bitmap image is not valid.";
        // Above Qt's allocation limit for a read, within the memory: it loads.
        QTest::newRow("8192 x 8192") << std::optional(whiteOneBitBitmap(8192)) << "";
        const QByteArray runLength = whiteRunLengthBitmap(64);
        QTest::newRow("run-length encoded") << std::optional(runLength) << "";
        // The rows it does not reach are white.
        QTest::newRow("run-length encoded, cut short")
            << std::optional(runLength.left(runLength.size() / 2)) << "";
    }
    void blankPictures() {
        QFETCH(std::optional<QByteArray>, content);
        QFETCH(QString, message);
        Program program;
        QVERIFY(program.started());
        program.type("-1", "1", "100", "x");
        QImage afterResize;
        const PlotSeen plot = program.pressOk([&] {
            if (content)
                UI_STEP(dir_->write(*content));
            else
                UI_STEP(dir_->remove());
            UI_STEP(program.resizePlotWindow({900, 700}));
            QVERIFY(QTest::qWaitFor(
                [&] { return program.boxes.count() > 0 || program.form1.state.plotWidth == 900; }));
            afterResize = program.form1.plotBitmap;
        });
        QVERIFY(plot.opened && plot.armed && plot.closed);
        QVERIFY(!program.form4.isVisible());
        const QStringList expected =
            message.isEmpty() ? QStringList() : QStringList{message, message};
        QCOMPARE(program.boxes.texts(), expected);
        if (message.isEmpty()) {
            // Loaded, then drawn on at the new size.
            QCOMPARE(afterResize.size(), QSize(900, 700));
            QVERIFY(hasColour(afterResize, kRedRgb));
            QCOMPARE(program.form1.state.plotWidth, 900);
        } else {
            QCOMPARE(afterResize, plot.bitmap);
            QCOMPARE(program.form1.state.plotWidth, 800);
        }
        // Blanked on close: the file's white picture, or white at the size the bitmap had.
        QVERIFY(allWhite(program.form1.plotBitmap));
        expectAPlotAsUsual(program, *dir_);
    }

    // Settings stored with no range check: each gives a plot, or a message and a window without
    // a plot that closes.
    void extremeSettings_data() {
        QTest::addColumn<QStringList>("settings");  // width, height, label count
        QTest::addColumn<QString>("message");       // empty: plotted
        const QString none;
        const QString zeroDivide = "Floating point division by zero.";
        QTest::newRow("width 0") << QStringList{"0", "600", "10"} << none;
        QTest::newRow("width 1") << QStringList{"1", "600", "10"} << none;
        QTest::newRow("width 50") << QStringList{"50", "600", "10"} << none;
        QTest::newRow("width 100000") << QStringList{"100000", "600", "10"} << none;
        QTest::newRow("width -1") << QStringList{"-1", "600", "10"} << none;
        QTest::newRow("width beyond Qt's largest window")
            << QStringList{"2147483647", "600", "10"} << kOutOfMemory;
        QTest::newRow("height 0") << QStringList{"800", "0", "10"} << none;
        QTest::newRow("height 1") << QStringList{"800", "1", "10"} << none;
        QTest::newRow("height 50") << QStringList{"800", "50", "10"} << zeroDivide;
        QTest::newRow("height 100000") << QStringList{"800", "100000", "10"} << none;
        QTest::newRow("height -1") << QStringList{"800", "-1", "10"} << none;
        QTest::newRow("100000 x 100000") << QStringList{"100000", "100000", "10"} << kOutOfMemory;
        QTest::newRow("label count 0") << QStringList{"800", "600", "0"} << zeroDivide;
        QTest::newRow("label count -1") << QStringList{"800", "600", "-1"} << none;
        QTest::newRow("label count 2147483647") << QStringList{"800", "600", "2147483647"} << none;
    }
    void extremeSettings() {
        QFETCH(QStringList, settings);
        QFETCH(QString, message);
        Program program;
        QVERIFY(program.started());
        UI_STEP(program.storeSettings(settings[0], settings[1], settings[2]));
        program.type("-1", "1", "100", "x");
        const PlotSeen plot = program.pressOk();
        QVERIFY(plot.opened && plot.closed);
        QCOMPARE(program.boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(plot.armed, message.isEmpty());
        if (message == kOutOfMemory) {
            // Refused before the window took a size it could not paint.
            QVERIFY(plot.outer.width() < settings[0].toInt() ||
                    plot.outer.height() < settings[1].toInt());
        }
        if (plot.armed) {
            // Drawn at the size the window has, which Qt keeps at one client pixel or more.
            QCOMPARE(plot.bitmap.size(), plot.outer);
            QCOMPARE(plot.image1, QRect(QPoint(0, 0), plot.outer));
            QVERIFY(plot.outer.width() >= 1 && plot.outer.height() >= 1);
        }
        expectAPlotAsUsual(program, *dir_);
    }

    // y = x over -100..100: every column of the plot shows the curve, at its row.
    void manySamplesOfOneFormula() {
        Program program;
        QVERIFY(program.started());
        program.type("-100", "100", QString::number(kManySamples), "x");
        const PlotSeen plot = program.pressOk();
        QVERIFY(plot.opened && plot.armed && plot.closed);
        QCOMPARE(program.boxes.texts(), QStringList());
        QCOMPARE(program.form1.state.ymax, 100.0);
        QCOMPARE(plot.bitmap.size(), QSize(800, 600));
        constexpr int kBand = 550;
        for (int column = 0; column < plot.bitmap.width(); ++column) {
            // Column c holds x = -100 + c / 4; y = x lies at row 560 - nearest((x + 100) * 2.75).
            const int row = kBand + 10 - qRound(column / 4.0 * 2.75);
            bool curveNear = false;
            for (int r = row - 2; r <= row + 2; ++r)
                curveNear |= r >= 0 && r <= kBand + 10 &&
                             (plot.bitmap.pixel(column, r) & kRgbMask) == kRedRgb;
            QVERIFY2(curveNear, qPrintable(QString("column %1").arg(column)));
        }
        QVERIFY(hasColour(plot.shown, kRedRgb));
    }
};

QTEST_MAIN(ExtremesTest)
#include "extremes_test.moc"
