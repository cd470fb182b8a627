// The plot window's keys, through the real windows: Ctrl+C copies, Ctrl+S saves and Ctrl+P
// prints exactly the plot bitmap (plotWidth x plotHeight); printing scales to fit the page.

#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QtTest>

#include "tests/ui/programfixture.h"
#include "ui/files/plotexport.h"

using namespace zentorak;
using namespace zentorak::testing;

namespace {

// Presses a key as the user does while the plot is open: on whichever window is active. After a
// dialog has closed the offscreen platform leaves no window active, where a window manager would
// make the plot window active again.
void pressKey(QWidget* plotWindow, Qt::Key key) {
    if (!QApplication::activeWindow()) {
        plotWindow->activateWindow();
        (void)QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; });
    }
    QWidget* active = QApplication::activeWindow();
    QVERIFY(active);
    QTest::keyClick(active, key, Qt::ControlModifier);
}

// Answers the next modal dialog of type Dialog with action, once, while it lives.
template <typename Dialog>
class WhenDialog {
  public:
    explicit WhenDialog(std::function<void(Dialog*)> action) : action_(std::move(action)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            timer_.stop();
            acted_ = true;
            action_(dialog);
        });
        timer_.start();
    }
    bool acted() const { return acted_; }

  private:
    std::function<void(Dialog*)> action_;
    QTimer timer_;
    bool acted_ = false;
};

QImage rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

int pageCount(const QByteArray& pdf) {
    return pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page>");
}

}  // namespace

class PlotExportTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { dir_.emplace(); }
    void cleanupTestCase() { dir_.reset(); }

    void keysCopySaveAndPrintThePlotBitmap() {
        Program program;
        QVERIFY(program.started());
        program.storeSettings("640", "480", "10");
        program.type("-100", "100", "2000", "sin(x)*50\nx");
        QImage copied;
        QImage bitmap;
        bool printDialogShown = false;
        const QString png = QDir::current().filePath(QStringLiteral("plot.png"));
        const QString bmp = QDir::current().filePath(QStringLiteral("plot.bmp"));
        const QString bare = QDir::current().filePath(QStringLiteral("bare"));
        const PlotSeen seen = program.pressOk([&] {
            bitmap = program.form1.plotBitmap;
            pressKey(&program.form2, Qt::Key_C);
            copied = QGuiApplication::clipboard()->image();
            for (const QString& name : {png, bmp, bare}) {
                QString title;
                WhenDialog<QFileDialog> saveDialog([&](QFileDialog* dialog) {
                    title = dialog->windowTitle();
                    // Typed into the name box, as a user does.
                    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    QVERIFY(nameBox);
                    nameBox->setText(name);
                    static_cast<QDialog*>(dialog)->accept();
                });
                pressKey(&program.form2, Qt::Key_S);
                QVERIFY(saveDialog.acted());
                QCOMPARE(title, QString::fromUtf8(kSavePictureCaption));
            }
            WhenDialog<QPrintDialog> printDialog([](QPrintDialog* dialog) { dialog->reject(); });
            pressKey(&program.form2, Qt::Key_P);
            printDialogShown = printDialog.acted();
        });
        QVERIFY(seen.opened && seen.closed);
        QCOMPARE(bitmap.size(), QSize(640, 480));
        QCOMPARE(rgb(copied), rgb(bitmap));
        QCOMPARE(rgb(QImage(png, "PNG")), rgb(bitmap));
        QCOMPARE(rgb(QImage(bmp, "BMP")), rgb(bitmap));
        QCOMPARE(rgb(QImage(bare + ".png", "PNG")), rgb(bitmap));  // PNG when no extension
        QVERIFY(printDialogShown);
        // The next save dialog offers zentorak.png in the folder used last.
        QCOMPARE(suggestedPicturePath(), QDir::current().filePath(QStringLiteral("zentorak.png")));
        QCOMPARE(program.boxes.count(), 0);
    }

    // The keys belong to the open plot: with the plot window closed they do nothing.
    void noKeysWithoutAPlot() {
        Program program;
        QVERIFY(program.started());
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&program.form1, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QGuiApplication::clipboard()->image().isNull());
    }

    void printsOnePageScaledToFitKeepingTheAspect() {
        QImage picture(800, 600, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter(&picture).fillRect(0, 0, 400, 300, Qt::red);

        const QString pdf = QDir::current().filePath(QStringLiteral("plot.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printPicture(printer, picture);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(content.startsWith("%PDF"));
        QCOMPARE(pageCount(content), 1);
    }

    // A 4:3 picture on a 2:1 page fills the page's height, keeps its aspect and leaves the rest.
    void drawsFittedKeepingTheAspect() {
        QImage picture(800, 600, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter(&picture).fillRect(0, 0, 400, 300, Qt::red);  // the top-left quarter
        QImage page(1000, 500, QImage::Format_RGB32);
        page.fill(Qt::blue);
        {
            QPainter painter(&page);
            drawPictureFitted(painter, page.rect(), picture);
        }
        const auto at = [&](int x, int y) { return page.pixel(x, y) & kRgbMask; };
        QCOMPARE(at(0, 0), 0xFF0000u);
        QCOMPARE(at(330, 247), 0xFF0000u);  // the quarter is 333 x 250
        QCOMPARE(at(336, 253), 0xFFFFFFu);
        QCOMPARE(at(664, 499), 0xFFFFFFu);  // the picture is 666 x 500
        QCOMPARE(at(668, 10), 0x0000FFu);   // beyond it the page is untouched
    }

  private:
    std::optional<BlankBitmapDir> dir_;
};

QTEST_MAIN(PlotExportTest)
#include "plotexport_test.moc"
