#pragma once
// The live plot ("Live plot" in the Settings menu): "Ok" opens the plot window beside the main
// window instead of modally, and every change of the boxes, the switches or the settings redraws
// it in place after a pause in typing. The sampling runs off the GUI thread; a newer change
// cancels an older run, so the last change wins and typing never waits. A run that fails shows
// its message and place in the main window's status line and dims the last good picture; no box
// is raised until "Ok" is pressed.

#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>

#include "ui/desktop/errorbox.h"

namespace zentorak {

class FormSnapshot;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
struct LiveOutcome;

class LivePlot : public QObject {
    Q_OBJECT

  public:
    // The pause in typing after which a change is drawn.
    static constexpr int kPauseMs = 150;

    LivePlot(TForm1& form, TForm2& plotWindow, TForm3& settings, TForm4& legend);
    ~LivePlot() override;

    // "Ok" with "Live plot" on: samples on the GUI thread as the modal run does (its errors in a
    // box), then opens the plot window without making it modal, or redraws it when it is open.
    // False when "Live plot" is off and no live plot is open: the modal run answers "Ok".
    bool okClicked();
    // Starts the run of the last change now instead of after the pause.
    void redrawNow();
    // A run is under way, or a change waits for the pause to end.
    bool busy() const { return pause_.isActive() || running_; }
    // The status line's failure; none when the last change drew.
    const std::optional<Failure>& failure() const { return failure_; }

  protected:
    // The main window closing takes the live plot with it, as it would a modal one.
    bool eventFilter(QObject* watched, QEvent* event) override;

  signals:
    // A change has reached the picture, or has failed and dimmed it.
    void redrawn();
    void failed();

  private:
    void changed();
    void startRun();
    void cancelRun();
    void finish(std::uint64_t generation, const std::shared_ptr<LiveOutcome>& outcome);
    // Puts the outcome's curves and numbers in place and redraws the window and legend.
    void install(LiveOutcome& outcome);
    void showFailure(const std::optional<Failure>& failure);
    void closed();
    void watchInputs(TForm3& settings);

    TForm1& form_;
    TForm2& plotWindow_;
    TForm4& legend_;
    QTimer pause_;
    QThreadPool pool_;  // one thread: a cancelled run ends before the next one starts
    std::shared_ptr<FormSnapshot> run_;  // the inputs of the run under way
    std::uint64_t generation_ = 0;       // of the latest run; older outcomes are dropped
    bool running_ = false;
    bool open_ = false;   // the plot window is open live
    bool quiet_ = false;  // "Ok" is writing the boxes itself
    std::optional<Failure> failure_;
};

}  // namespace zentorak
