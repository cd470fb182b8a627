#pragma once
// The program as a user meets it: the program's windows as it makes and wires them, the
// main window shown and active, and one watcher that answers every message box. Tests walk whole
// plot requests through these real windows; those that touch "nothing.bmp" run from a working
// directory of their own (BlankBitmapDir).

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "tests/ui/uitest.h"
#include "ui/app/programwindows.h"
#include "ui/desktop/outersize.h"
#include "ui/plot/bitmapfile.h"
#include "ui/windows/progressbar.h"

namespace zentorak::testing {

// The test runs in a temporary working directory holding the program's "nothing.bmp"; the
// directory it started in is current again afterwards.
class BlankBitmapDir {
  public:
    BlankBitmapDir() : previous_(QDir::currentPath()) {
        QVERIFY(dir_.isValid());
        QVERIFY(QDir::setCurrent(dir_.path()));
        restore();
    }
    ~BlankBitmapDir() { QDir::setCurrent(previous_); }
    BlankBitmapDir(const BlankBitmapDir&) = delete;
    BlankBitmapDir& operator=(const BlankBitmapDir&) = delete;

    // The program's own blank picture.
    void restore() {
        remove();
        QVERIFY(QFile::copy(ZENTORAK_BLANK_BITMAP, kBlankBitmapFile));
    }
    void remove() { QFile::remove(kBlankBitmapFile); }
    void write(const QByteArray& content) {
        remove();
        QFile file(kBlankBitmapFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }

  private:
    QTemporaryDir dir_;
    QString previous_;
};

// What the plot window held once its first activation was over, and whether it closed.
struct PlotSeen {
    bool opened = false;
    QString caption;
    bool armed = false;
    bool legendShown = false;
    bool legendVisible = false;
    double ymin = 0, ymax = 0;
    int progressPosition = -1, progressMax = -1;
    QPoint corner;
    QSize outer;
    QRect image1;
    QImage bitmap;
    QImage shown;   // the last copy of the bitmap in this showing
    QImage window;  // what the window paints
    bool closed = false;
};

struct Program {
    ProgramWindows windows;
    TForm1& form1 = windows.form1;
    TForm2& form2 = windows.form2;
    TForm3& form3 = windows.form3;
    TForm4& form4 = windows.form4;
    MessageBoxWatch boxes;

    Program() { form1.show(); }

    // Waits for the main window's start-up activation; false when it never came.
    [[nodiscard]] bool started() { return QTest::qWaitForWindowActive(&form1); }

    QtProgressBar& progress() { return static_cast<QtProgressBar&>(form1.progressBar()); }

    // What the user typed in the main window before pressing "Ok".
    void type(const QString& from, const QString& to, const QString& count, const QString& memo) {
        form1.Edit2->setText(from);
        form1.Edit3->setText(to);
        form1.Edit4->setText(count);
        form1.Memo1->setPlainText(memo);
    }

    // As a window manager does when a modal window closes.
    void backToMainWindow() {
        form1.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form1));
    }

    // Settings, then Options: runs steps while the dialog is up; they close it.
    void inSettings(const std::function<void()>& steps) {
        const auto shown = OnModal::on(&form3, [&](QWidget*) { steps(); });
        form1.Options1->trigger();
        QVERIFY(shown->acted());
        QVERIFY(!form3.isVisible());
        backToMainWindow();
    }

    // Types the plot window's width and height and the label count into the settings dialog and
    // presses its "Ok".
    void storeSettings(const QString& width, const QString& height, const QString& labelCount) {
        inSettings([&] {
            form3.Edit1->setText(width);
            form3.Edit2->setText(height);
            form3.Edit3->setText(labelCount);
            QTest::mouseClick(form3.Button1, Qt::LeftButton);
        });
    }

    // Presses "Ok". When the plot window opens: waits until its first activation has plotted or
    // shown its error, notes what it holds, runs whileOpen, and closes the window unless
    // whileOpen did. A failed check closes the window as well.
    PlotSeen pressOk(const std::function<void()>& whileOpen = {}) {
        PlotSeen seen;
        const qsizetype boxesBefore = boxes.count();
        const auto plotOpen = OnModal::on(&form2, [&](QWidget*) {
            seen.opened = true;
            auto closeAtEnd = qScopeGuard([&] {
                closePlotWindow();
                seen.closed = !form2.isVisible();
            });
            QVERIFY(QTest::qWaitFor(
                [&] { return form1.state.resizeArmed || boxes.count() > boxesBefore; }));
            seen.caption = form2.windowTitle();
            seen.armed = form1.state.resizeArmed;
            seen.legendShown = form1.state.legendShown;
            seen.legendVisible = form4.isVisible();
            seen.ymin = form1.state.ymin;
            seen.ymax = form1.state.ymax;
            seen.progressPosition = progress().position();
            seen.progressMax = progress().max();
            seen.corner = form2.frameGeometry().topLeft();
            seen.outer = outerSize(&form2);
            seen.image1 = form2.Image1->geometry();
            seen.bitmap = form1.plotBitmap;
            seen.shown = form2.shownPicture();
            // What a window of a usual size paints; the copy of a huge one would take hundreds
            // of megabytes.
            constexpr qint64 kLargestGrabbedPixels = 4096 * 4096;
            if (qint64{form2.width()} * form2.height() <= kLargestGrabbedPixels)
                seen.window = pictureOf(form2);
            if (whileOpen) whileOpen();
        });
        QTest::mouseClick(form1.button1, Qt::LeftButton);
        return seen;
    }

    // Presses "Ok" and waits for the legend: when the plot window opens, its first activation
    // plots and the legend comes up and writes its lines; whileUp runs then.
    PlotSeen pressOkWithLegend(const std::function<void()>& whileUp = {}) {
        return pressOk([&] {
            QVERIFY(QTest::qWaitFor([&] { return form1.state.legendShown && form4.isVisible(); }));
            if (whileUp) whileUp();
        });
    }

    // Makes window the active one, as the user's click does; false when it did not become so.
    [[nodiscard]] static bool activate(QWidget& window) {
        window.activateWindow();
        return QTest::qWaitFor(
            [&] { return QGuiApplication::focusWindow() == window.windowHandle(); });
    }

    // The user drags the plot window's frame to an outer size; the window is active then.
    void resizePlotWindow(QSize outer) {
        QVERIFY(activate(form2));
        setOuterSize(&form2, outer.width(), outer.height());
    }

    // The user closes the plot window, which is active again as a window manager makes it.
    void closePlotWindow() {
        if (!form2.isVisible()) return;
        const bool active = activate(form2);
        form2.close();
        QVERIFY(active);
    }
};

// After whatever went before: the program's own blank picture and settings, good boxes, "Ok" -
// the plot window opens and plots the curve, and no message shows.
inline void expectAPlotAsUsual(Program& program, BlankBitmapDir& dir) {
    UI_STEP(program.backToMainWindow());
    dir.restore();
    UI_STEP(program.storeSettings("800", "600", "10"));
    program.type("-1", "1", "100", "x");
    program.form1.CheckBox1->setChecked(true);
    const qsizetype before = program.boxes.count();
    const PlotSeen plot = program.pressOk();
    QVERIFY(plot.opened && plot.armed && plot.closed);
    QVERIFY(hasColour(plot.bitmap, kRedRgb));
    QVERIFY(hasColour(plot.shown, kRedRgb));
    QCOMPARE(program.boxes.texts().mid(before), QStringList());
}

}  // namespace zentorak::testing
