#pragma once
// A main window without a window: the boxes, the formula box and the progress bar of the run,
// with a plot window that only counts how often it was shown and lets the caller look at the
// shared state while it is "open".

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/errors.h"
#include "sampling/samplerun.h"

namespace zentorak::testing {

// Refuses a maximum below the minimum as the platform's bar does. Steps simply add up, so that a
// test sees where a run left the bar.
class TFakeBar : public ProgressBar {
  public:
    static constexpr const char* kRefusal = "TFakeBar property out of range";
    static constexpr std::int32_t kDesignMaximum = 100;

    void setMin(std::int32_t value) override { min_ = value; }
    void setMax(std::int32_t value) override {
        if (value < min_) throw RangeError(kRefusal);
        max_ = value;
    }
    void stepBy(std::int32_t delta) override {
        position_ += delta;
        ++steps_;
    }
    // Steps of 1 count one each, however they come.
    void stepEach(std::int32_t count) override {
        position_ += count;
        steps_ += count;
    }
    void setPosition(std::int32_t value) override { position_ = value; }
    std::int32_t position() const override { return position_; }

    std::int32_t min() const { return min_; }
    std::int32_t max() const { return max_; }
    // How many steps were taken since construction: stepBy calls and steps of stepEach.
    std::int64_t steps() const { return steps_; }

  private:
    std::int32_t min_ = 0;
    std::int32_t max_ = kDesignMaximum;
    std::int32_t position_ = 0;
    std::int64_t steps_ = 0;
};

// The main window as designed: interval "-100" to "+100", 10000 samples, degrees, automatic
// value range, an empty formula box.
class FakeForm : public MainForm {
  public:
    std::map<Box, std::string> boxes{{Box::Edit2, "-100"},
                                     {Box::Edit3, "+100"},
                                     {Box::Edit4, "10000"},
                                     {Box::Edit5, ""},
                                     {Box::Edit6, ""}};
    std::string memo;
    bool radian = false;
    bool autoRange = true;
    TFakeBar bar;
    std::function<void()> onShowPlot;  // runs while the plot window would be open
    int plotsShown = 0;

    std::string boxText(Box box) const override { return boxes.at(box); }
    void setBoxText(Box box, const std::string& text) override { boxes.at(box) = text; }
    std::vector<std::string> formulaLines() const override { return formulaLinesOf(memo); }
    bool radianChecked() const override { return radian; }
    bool autoRangeChecked() const override { return autoRange; }
    ProgressBar& progressBar() override { return bar; }
    void showPlotModal() override {
        ++plotsShown;
        if (onShowPlot) onShowPlot();
    }
};

}  // namespace zentorak::testing
