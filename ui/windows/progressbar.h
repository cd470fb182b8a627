#pragma once
// The sampling run's progress bar on a QProgressBar. The logical range and position are kept
// here exactly; the Qt bar only hears of a change that it would show, because each
// QProgressBar::setValue costs microseconds and a run steps the bar once per sample.

#include <QProgressBar>
#include <cstdint>

#include "sampling/samplerun.h"

namespace zentorak {

class QtProgressBar : public ProgressBar {
  public:
    // Takes over bar as shown at range 0..100, position 0.
    explicit QtProgressBar(QProgressBar& bar);

    // A range with the maximum below the minimum is refused with RangeError
    // "QProgressBar property out of range". The position stays within the range, as a
    // progress control keeps it.
    void setMin(std::int32_t value) override;
    void setMax(std::int32_t value) override;
    void stepBy(std::int32_t delta) override;
    // The position is held to the range step by step, so many steps end where their sum does.
    void stepEach(std::int32_t count) override { stepBy(count); }
    void setPosition(std::int32_t value) override;
    std::int32_t position() const override { return position_; }

    std::int32_t min() const { return min_; }
    std::int32_t max() const { return max_; }

    // The Qt bar shows the position in this many steps over the whole range: finer than the
    // bar's width in pixels, coarse enough that a run of millions of samples tells it rarely.
    static constexpr int kDisplaySteps = 1000;

  private:
    void setRange(std::int32_t min, std::int32_t max);
    void moveTo(std::int64_t position);
    int displayStep() const;

    QProgressBar& bar_;
    std::int32_t min_ = 0;
    std::int32_t max_ = 100;
    std::int32_t position_ = 0;
};

}  // namespace zentorak
