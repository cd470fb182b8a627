#pragma once
// What the plot window needs of the main window, and nothing more: the shared plot state, the
// plot bitmap and the X interval of the interval boxes; and what the legend reads, the formula
// lines.

#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "sampling/plotstate.h"
#include "view/xinterval.h"

namespace zentorak {

// The formula lines as typed, for the legend.
using FormulaLinesSource = std::function<std::vector<std::string>()>;

struct PlotSource {
    PlotState& state;
    QImage& plotBitmap;
    std::function<XInterval()> interval;  // raises the conversion errors
};

}  // namespace zentorak
