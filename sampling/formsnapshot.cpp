/*
 * Fills a snapshot from a form once, in the constructor; later reads and write-backs touch only
 * the copied texts.
 */
#include "sampling/formsnapshot.h"

#include <utility>

#include "runtime/errors.h"

namespace zentorak {

namespace {

constexpr Box kAllBoxes[] = {Box::Edit2, Box::Edit3, Box::Edit4, Box::Edit5, Box::Edit6};

}  // namespace

StoppableBar::StoppableBar(const CancelFlag& flag, std::string refusal)
    : flag_(flag), refusal_(std::move(refusal)) {}

void StoppableBar::setMax(std::int32_t value) {
    // A maximum equal to the minimum is accepted.
    if (value < min_) throw RangeError(refusal_);
}

// bar_ keeps a reference to this object's own flag_, so cancel() reaches the bar that the run
// polls.
FormSnapshot::FormSnapshot(const MainForm& form, std::string refusal)
    : lines_(form.formulaLines()),
      radian_(form.radianChecked()),
      autoRange_(form.autoRangeChecked()),
      bar_(flag_, std::move(refusal)) {
    // A box absent from kAllBoxes would keep an empty text.
    for (const Box box : kAllBoxes)
        boxes_[indexOf(box)] = form.boxText(box);
}

std::size_t FormSnapshot::indexOf(Box box) {
    static_assert(static_cast<std::size_t>(Box::Edit6) + 1 == kBoxes, "one text a box");
    return static_cast<std::size_t>(box);
}

std::string FormSnapshot::boxText(Box box) const {
    return boxes_[indexOf(box)];
}

void FormSnapshot::setBoxText(Box box, const std::string& text) {
    boxes_[indexOf(box)] = text;
}

}  // namespace zentorak
