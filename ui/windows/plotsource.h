#pragma once
// What the plot window and the legend window need of the main window, and nothing more: the
// shared plot state, the plot bitmap, the X interval of the interval boxes and the formula lines.

#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "sampling/plotstate.h"

namespace zentorak {

// The X interval that the sampling run has written back, lower bound first.
struct XInterval {
    double X0 = 0;
    double X1 = 0;
};

// The interval of the two interval box texts. The upper bound is read first, as the renderer
// and the read-out both read them, so that two bad boxes report the upper one. Raises the
// conversion errors of strToFloat.
XInterval parseXInterval(const std::string& lowerText, const std::string& upperText);

// The formula lines as typed, for the legend.
using FormulaLinesSource = std::function<std::vector<std::string>()>;

struct PlotSource {
    PlotState& state;
    QImage& plotBitmap;
    std::function<XInterval()> interval;  // raises the conversion errors
    FormulaLinesSource formulaLines;
};

}  // namespace zentorak
