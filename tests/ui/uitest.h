#pragma once
// Helpers that the Qt tests of the windows share: the designed placement of a control, the
// program's errors as messages, the client point where the plot window shows a bitmap pixel,
// and watchers that drive modal windows. A modal window runs its own event loop, so a watcher
// is set up before the window opens and acts once the window is the active modal widget. A
// watcher lives on the test's stack: leaving the scope stops it.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>
#include <optional>
#include <string>

#include "runtime/errors.h"
#include "ui/plotview.h"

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

// Runs an action once on the next modal window other than skip.
class OnModal : public QObject {
  public:
    explicit OnModal(std::function<void(QWidget*)> action, QWidget* skip = nullptr)
        : action_(std::move(action)), skip_(skip) {
        timer_.setInterval(kPollMilliseconds);
        connect(&timer_, &QTimer::timeout, this, &OnModal::poll);
        timer_.start();
    }

    bool acted() const { return acted_; }

  private:
    // Polls for up to five seconds; the test then fails on what it expected.
    static constexpr int kPollMilliseconds = 10;
    static constexpr int kMaxPolls = 500;

    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != skip_ && modal->isVisible()) {
            timer_.stop();
            acted_ = true;
            action_(modal);
            // A failed check leaves the action early: close the window so the test ends.
            if (QTest::currentTestFailed() && modal->isVisible()) modal->close();
        } else if (++polls_ >= kMaxPolls) {
            timer_.stop();
        }
    }

    std::function<void(QWidget*)> action_;
    QWidget* skip_;
    QTimer timer_;
    int polls_ = 0;
    bool acted_ = false;
};

// Opens modal and runs whileUp once it is up; whileUp closes it. True when whileUp ran.
[[nodiscard]] inline bool runModal(QDialog& modal, const std::function<void()>& whileUp) {
    OnModal act([&](QWidget*) { whileUp(); });
    modal.exec();
    return act.acted();
}

// Reads the next message box above skip and presses its OK button. Another modal window in
// its place is closed, so that a test expecting an error cannot hang on it.
class ErrorBoxWatch {
  public:
    explicit ErrorBoxWatch(QWidget* skip = nullptr)
        : step_([this](QWidget* modal) { read(modal); }, skip) {}

    bool shown() const { return shown_; }
    QString text() const { return text_; }
    QString title() const { return title_; }
    QMessageBox::Icon icon() const { return icon_; }

  private:
    void read(QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            modal->close();
            return;
        }
        shown_ = true;
        text_ = box->text();
        title_ = box->windowTitle();
        icon_ = box->icon();
        box->button(QMessageBox::Ok)->click();
    }

    bool shown_ = false;
    QString text_;
    QString title_;
    QMessageBox::Icon icon_ = QMessageBox::NoIcon;
    OnModal step_;
};

}  // namespace zentorak::testing
