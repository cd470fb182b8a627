#pragma once
// Helpers that the Qt tests of the windows share: the designed placement of a control, the
// program's errors as messages, the client point where the plot window shows a bitmap pixel,
// colours in pictures, the one watcher that drives modal windows and the one that answers
// message boxes.

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/errors.h"
#include "ui/plot/plotview.h"

namespace zentorak::testing {

// Empty when control stands at its designed rectangle, else what is wrong. A label keeps its
// designed corner and may have grown to show its whole caption in the font in use.
inline QString placementFault(const QWidget* control, const QRect& design) {
    const QRect got = control->geometry();
    const auto describe = [&] {
        return QStringLiteral("%1: (%2,%3) %4x%5, designed (%6,%7) %8x%9")
            .arg(control->objectName())
            .arg(got.x())
            .arg(got.y())
            .arg(got.width())
            .arg(got.height())
            .arg(design.x())
            .arg(design.y())
            .arg(design.width())
            .arg(design.height());
    };
    if (!qobject_cast<const QLabel*>(control)) return got == design ? QString() : describe();
    const bool fits = got.topLeft() == design.topLeft() && got.width() >= design.width() &&
                      got.height() >= design.height() && got.width() >= control->sizeHint().width();
    return fits ? QString() : describe();
}

// The message of the program's error that call raises; empty when it raises none.
template <typename Call>
std::string errorMessageOf(Call&& call) {
    try {
        std::forward<Call>(call)();
    } catch (const Error& e) {
        return e.what();
    }
    return {};
}

// The client point where the copy of a `copied`-size bitmap shows bitmap pixel `pixel`. The
// copy starts one pixel in and is one pixel smaller, so that point is at most one pixel right
// of and below the pixel's own.
inline std::optional<QPoint> clientPointShowing(QPoint pixel, QSize copied) {
    for (int y = pixel.y(); y <= pixel.y() + 1; ++y)
        for (int x = pixel.x(); x <= pixel.x() + 1; ++x)
            if (bitmapPixelAt({x, y}, copied) == pixel) return QPoint(x, y);
    return std::nullopt;
}

// Stops a test at the first failed check of a helper that it called: a QVERIFY inside a helper
// only leaves the helper.
#define UI_STEP(call)                           \
    do {                                        \
        call;                                   \
        if (QTest::currentTestFailed()) return; \
    } while (false)

// True once every event queued before the call has been handled: a sentinel posted behind them
// has run, twice over, because Qt hands out the window system's events after the posted ones of
// the same pass. What those events would have done (a message box, a redraw) has happened then.
[[nodiscard]] inline bool eventsDrained() {
    constexpr int kPasses = 2;
    for (int pass = 0; pass < kPasses; ++pass) {
        bool sentinelRan = false;
        QMetaObject::invokeMethod(
            qApp, [&sentinelRan] { sentinelRan = true; }, Qt::QueuedConnection);
        if (!QTest::qWaitFor([&] { return sentinelRan; })) return false;
    }
    return true;
}

inline constexpr QRgb kRgbMask = 0xFFFFFF;
inline constexpr QRgb kWhiteRgb = 0xFFFFFF;
inline constexpr QRgb kBlackRgb = 0x000000;
inline constexpr QRgb kRedRgb = 0xFF0000;  // the first formula's curve
inline constexpr QRgb kBlueRgb = 0x0000FF;

// Whether a pixel of the exact colour lies in area (the whole image when none is given).
inline bool hasColour(const QImage& image, QRgb colour, std::optional<QRect> area = {}) {
    const QRect inside = area ? area->intersected(image.rect()) : image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if ((image.pixel(x, y) & kRgbMask) == colour) return true;
    return false;
}

inline bool allWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & kRgbMask) != kWhiteRgb) return false;
    return true;
}

// What a window shows on the screen, as its own painting draws it.
inline QImage pictureOf(QWidget& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Runs an action once on a modal window: the next one other than skip, or a given one. A modal
// window runs its own event loop, so the watcher is set up before the window opens and acts once
// the window is the active modal widget; it lives on the test's stack, and leaving the scope
// stops it. Each watcher has a timer of its own: Qt does not fire a timer again while its own
// handler runs a nested event loop, so a window that opens inside one watcher's action needs
// another watcher.
class OnModal : public QObject {
  public:
    explicit OnModal(std::function<void(QWidget*)> action, QWidget* skip = nullptr)
        : action_(std::move(action)), skip_(skip) {
        timer_.setInterval(kPollMilliseconds);
        connect(&timer_, &QTimer::timeout, this, &OnModal::poll);
        timer_.start();
    }

    // Acts on target only. When the target is shown but never becomes the active modal widget
    // (a window Qt does not put on the screen), the watcher closes it after some ten seconds,
    // so that the test fails instead of hanging.
    static std::unique_ptr<OnModal> on(QWidget* target, std::function<void(QWidget*)> action) {
        auto watcher = std::make_unique<OnModal>(std::move(action));
        watcher->target_ = target;
        return watcher;
    }

    bool acted() const { return acted_; }

  private:
    static constexpr int kPollMilliseconds = 10;
    static constexpr int kMaxShownPolls = 1000;

    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        const bool wanted =
            modal && modal->isVisible() && modal != skip_ && (!target_ || modal == target_);
        if (wanted) {
            timer_.stop();
            acted_ = true;
            action_(modal);
            // A failed check leaves the action early: close the window so the test ends.
            if (QTest::currentTestFailed() && modal->isVisible()) modal->close();
        } else if (target_ && target_->isVisible() && ++shownPolls_ >= kMaxShownPolls) {
            timer_.stop();
            QTest::qFail("the window was shown but never became modal", __FILE__, __LINE__);
            target_->close();
        }
    }

    std::function<void(QWidget*)> action_;
    QWidget* skip_ = nullptr;
    QPointer<QWidget> target_;
    QTimer timer_;
    int shownPolls_ = 0;
    bool acted_ = false;
};

// Opens modal and runs whileUp once it is up; whileUp closes it. True when whileUp ran.
[[nodiscard]] inline bool runModal(QDialog& modal, const std::function<void()>& whileUp) {
    const auto act = OnModal::on(&modal, [&](QWidget*) { whileUp(); });
    modal.exec();
    return act->acted();
}

// Answers every message box that comes up while it lives, the error box and the read-out alike:
// notes its texts, caption and icon and presses its OK button. The single-box readers tell of
// the first box.
class MessageBoxWatch : public QObject {
  public:
    struct Shown {
        QString text;
        QString informativeText;
        QString title;
        QMessageBox::Icon icon;
    };

    MessageBoxWatch() {
        timer_.setInterval(kPollMilliseconds);
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A question without OK is for the test that asked it to answer.
            if (!box || !box->isVisible() || !box->button(QMessageBox::Ok)) return;
            shown_.append({box->text(), box->informativeText(), box->windowTitle(), box->icon()});
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start();
    }

    bool shown() const { return !shown_.isEmpty(); }
    QString text() const { return first().text; }
    QString informativeText() const { return first().informativeText; }
    QString title() const { return first().title; }
    QMessageBox::Icon icon() const { return first().icon; }

    qsizetype count() const { return shown_.size(); }
    const QList<Shown>& all() const { return shown_; }
    QStringList texts() const {
        QStringList texts;
        for (const Shown& s : shown_)
            texts.append(s.text);
        return texts;
    }
    // Waits until more than `count` boxes have been answered; false when none came.
    [[nodiscard]] bool waitForMoreThan(qsizetype count) const {
        return QTest::qWaitFor([&] { return shown_.size() > count; }, kWaitMilliseconds);
    }

  private:
    static constexpr int kPollMilliseconds = 10;
    static constexpr int kWaitMilliseconds = 5000;

    Shown first() const {
        return shown_.isEmpty() ? Shown{{}, {}, {}, QMessageBox::NoIcon} : shown_.first();
    }

    QTimer timer_;
    QList<Shown> shown_;
};

// The error box's own test knows the watcher by this name.
using ErrorBoxWatch = MessageBoxWatch;

}  // namespace zentorak::testing
