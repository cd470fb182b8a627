/*
 * Keeps a bounded integer position and mirrors it on a QProgressBar. Range changes, steps and
 * direct settings all end in moveTo, which clamps the position and then passes on its scaled
 * value.
 */
#include "ui/windows/progressbar.h"

#include <algorithm>
#include <string>

#include "runtime/errors.h"
#include "runtime/messages.h"

namespace zentorak {

QtProgressBar::QtProgressBar(QProgressBar& bar) : bar_(bar) {
    // A fixed Qt range: the logical one may be empty (0..0), which QProgressBar would show as
    // a busy indicator.
    bar_.setRange(0, kDisplaySteps);
    bar_.setTextVisible(false);
    bar_.setValue(displayStep());
}

void QtProgressBar::setMin(std::int32_t value) {
    setRange(value, max_);
}

void QtProgressBar::setMax(std::int32_t value) {
    setRange(min_, value);
}

void QtProgressBar::setRange(std::int32_t min, std::int32_t max) {
    // Checked before either bound is stored, so a refused range leaves the old one standing. From
    // 0..100, going to 200..300 therefore takes setMax first.
    if (max < min)
        throw RangeError(
            messages::withText(messages::kPropertyOutOfRange, bar_.metaObject()->className()));
    min_ = min;
    max_ = max;
    moveTo(position_);
}

void QtProgressBar::stepBy(std::int32_t delta) {
    moveTo(std::int64_t{position_} + delta);
}

void QtProgressBar::setPosition(std::int32_t value) {
    moveTo(value);
}

void QtProgressBar::moveTo(std::int64_t position) {
    // Clamped in 64 bits before narrowing, so a sum past 32 bits stops at a bound.
    position_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(position, min_, max_));
    const int step = displayStep();
    if (step != bar_.value()) bar_.setValue(step);
}

int QtProgressBar::displayStep() const {
    const std::int64_t span = std::int64_t{max_} - min_;
    if (span == 0) return 0;
    // Multiplies before dividing: 50 in 0..200 gives 50 * 1000 / 200 = 250.
    return static_cast<int>((std::int64_t{position_} - min_) * kDisplaySteps / span);
}

}  // namespace zentorak
