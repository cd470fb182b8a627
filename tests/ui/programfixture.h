#pragma once
// The program as a user meets it, for tests that walk whole plot requests through the real
// windows: the four windows made and wired as start-up makes them, run from a working directory
// of the test's own that holds "nothing.bmp", and a watcher that answers every message box.

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "tests/ui/programwindows.h"
#include "ui/bitmapfile.h"
#include "ui/fvnev.h"
#include "ui/kirajzol.h"
#include "ui/mainwin.h"
#include "ui/outersize.h"
#include "ui/progressbar.h"
#include "ui/settings.h"

namespace zentorak::testing {

inline constexpr QRgb kRgbMask = 0xFFFFFF;
inline constexpr QRgb kWhiteRgb = 0xFFFFFF;
inline constexpr QRgb kBlackRgb = 0x000000;
inline constexpr QRgb kFirstCurveRgb = 0xFF0000;  // the first formula is drawn red

inline bool hasColour(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & kRgbMask) == colour) return true;
    }
    return false;
}

inline bool allWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & kRgbMask) != kWhiteRgb) return false;
    }
    return true;
}

// Polls for the modal window `target` and runs action once when it is the active modal widget.
// Each poller has a timer of its own: Qt does not fire a timer again while its own handler runs
// a nested event loop, so a window that opens inside one poller's action needs another poller.
// When the target is shown but never becomes modal (a window Qt does not put on the screen),
// giveUp runs after some ten seconds of polling, so that a test fails instead of hanging.
class WhenModal : public QObject {
  public:
    WhenModal(const QWidget* target, std::function<void()> action,
              std::function<void()> giveUp = {})
        : target_(target), action_(std::move(action)), giveUp_(std::move(giveUp)) {
        timer_.setInterval(kPollMilliseconds);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (QApplication::activeModalWidget() == target_ && target_->isVisible()) {
                timer_.stop();
                acted_ = true;
                action_();
            } else if (target_->isVisible() && ++shownPolls_ >= kMaxShownPolls) {
                timer_.stop();
                if (giveUp_) giveUp_();
            }
        });
        timer_.start();
    }
    bool acted() const { return acted_; }

  private:
    static constexpr int kPollMilliseconds = 10;
    static constexpr int kMaxShownPolls = 1000;
    const QWidget* target_;
    std::function<void()> action_;
    std::function<void()> giveUp_;
    QTimer timer_;
    int shownPolls_ = 0;
    bool acted_ = false;
};

// Answers every message box as it comes up, the error box and the read-out alike: notes its text
// and icon and presses its OK button.
class MessageBoxes : public QObject {
  public:
    struct Shown {
        QString text;
        QMessageBox::Icon icon;
    };

    MessageBoxes() {
        timer_.setInterval(kPollMilliseconds);
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            shown_.append({box->text(), box->icon()});
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start();
    }

    qsizetype count() const { return shown_.size(); }
    const QList<Shown>& shown() const { return shown_; }
    QStringList texts() const {
        QStringList texts;
        for (const Shown& s : shown_)
            texts.append(s.text);
        return texts;
    }
    // Waits until more than `count` boxes have been answered; false when none came.
    bool waitForMoreThan(qsizetype count) const {
        return QTest::qWaitFor([&] { return shown_.size() > count; }, kWaitMilliseconds);
    }

  private:
    static constexpr int kPollMilliseconds = 10;
    static constexpr int kWaitMilliseconds = 5000;
    QTimer timer_;
    QList<Shown> shown_;
};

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
    bool armed = false;
    bool legendShown = false;
    bool legendVisible = false;
    QSize outer;
    QRect image1;
    QImage bitmap;
    QImage shown;
    bool closed = false;
};

// The four windows in the order of start-up, the main window shown and active, and every
// message box answered.
struct Program : ProgramWindows {
    MessageBoxes boxes;

    Program() { QVERIFY(QTest::qWaitForWindowActive(&form1)); }

    // Settings, then Options: runs steps while the dialog is up; they close it.
    void inSettings(const std::function<void()>& steps) {
        WhenModal shown(&form3, steps, [this] { form3.reject(); });
        form1.Options1->trigger();
        QVERIFY(shown.acted());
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

    // Presses "Ok". When the plot window opens: waits for its first activation, notes what it
    // holds, runs whileOpen, and closes the window unless whileOpen did.
    PlotSeen pressOk(const std::function<void()>& whileOpen = {}) {
        PlotSeen seen;
        const qsizetype boxesBefore = boxes.count();
        WhenModal plotOpen(
            &form2,
            [&] {
                seen.opened = true;
                // The activation renders, or shows its error.
                (void)QTest::qWaitFor(
                    [&] { return form1.state.resizeArmed || boxes.count() > boxesBefore; });
                seen.armed = form1.state.resizeArmed;
                seen.legendShown = form1.state.legendShown;
                seen.legendVisible = form4.isVisible();
                seen.outer = outerSize(&form2);
                seen.image1 = form2.Image1->geometry();
                seen.bitmap = form1.plotBitmap;
                seen.shown = form2.shownPicture();
                if (whileOpen) whileOpen();
                closePlotWindow();
                seen.closed = !form2.isVisible();
            },
            [this] { form2.reject(); });
        QTest::mouseClick(form1.button1, Qt::LeftButton);
        return seen;
    }

    // The user drags the plot window's frame to an outer size; the window is active then.
    void resizePlotWindow(QSize outer) {
        form2.activateWindow();
        (void)QTest::qWaitFor([&] { return form2.isActiveWindow(); });
        setOuterSize(&form2, outer.width(), outer.height());
    }

    // The user closes the plot window, which is active again as a window manager makes it.
    void closePlotWindow() {
        if (!form2.isVisible()) return;
        form2.activateWindow();
        (void)QTest::qWaitFor([&] { return form2.isActiveWindow(); });
        form2.close();
    }
};

// After whatever went before: the program's own blank picture and settings, good boxes, "Ok" -
// the plot window opens and plots the curve, and no message shows.
inline void expectAPlotAsUsual(Program& program, BlankBitmapDir& dir) {
    program.backToMainWindow();
    dir.restore();
    program.storeSettings("800", "600", "10");
    program.type("-1", "1", "100", "x");
    program.form1.CheckBox1->setChecked(true);
    const qsizetype before = program.boxes.count();
    const PlotSeen plot = program.pressOk();
    QVERIFY(plot.opened && plot.armed && plot.closed);
    QVERIFY(hasColour(plot.bitmap, kFirstCurveRgb));
    QVERIFY(hasColour(plot.shown, kFirstCurveRgb));
    QCOMPARE(program.boxes.texts().mid(before), QStringList());
}

}  // namespace zentorak::testing
