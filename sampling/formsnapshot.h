#pragma once
// The main window's inputs as they stood at one moment, for a run on another thread: the boxes,
// the formula lines and the two switches are copied, the run's write-backs stay in the copy, and
// its progress bar counts nothing but can be told to stop the run (runcancel.h).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sampling/runcancel.h"
#include "sampling/samplerun.h"

namespace zentorak {

// A progress bar that shows nothing: it refuses a maximum below its minimum with RangeError
// `refusal`, as the window's bar would, and asks the run to stop once `flag` is set.
class StoppableBar : public ProgressBar {
  public:
    StoppableBar(const CancelFlag& flag, std::string refusal);
    void setMin(std::int32_t value) override { min_ = value; }
    void setMax(std::int32_t value) override;
    void stepBy(std::int32_t) override {}
    void stepEach(std::int32_t) override {}
    void setPosition(std::int32_t) override {}
    std::int32_t position() const override { return 0; }
    bool stopRequested() const override { return flag_.cancelled(); }

  private:
    const CancelFlag& flag_;
    std::string refusal_;
    std::int32_t min_ = 0;
};

class FormSnapshot : public MainForm {
  public:
    // Copies form's inputs; `refusal` is the form's progress bar's refusal message.
    FormSnapshot(const MainForm& form, std::string refusal);
    FormSnapshot(const FormSnapshot&) = delete;
    FormSnapshot& operator=(const FormSnapshot&) = delete;

    // Asks a run on this snapshot to stop; safe from any thread.
    void cancel() { flag_.cancel(); }

    std::string boxText(Box box) const override;
    void setBoxText(Box box, const std::string& text) override;
    std::vector<std::string> formulaLines() const override { return lines_; }
    bool radianChecked() const override { return radian_; }
    bool autoRangeChecked() const override { return autoRange_; }
    ProgressBar& progressBar() override { return bar_; }
    void showPlotModal() override {}

  private:
    static constexpr std::size_t kBoxes = 5;
    static std::size_t indexOf(Box box);

    std::array<std::string, kBoxes> boxes_;
    std::vector<std::string> lines_;
    bool radian_ = false;
    bool autoRange_ = true;
    CancelFlag flag_;
    StoppableBar bar_;
};

}  // namespace zentorak
