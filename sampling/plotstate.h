#pragma once
// The program-wide plot state shared by the sampling run, the renderer and the windows.
// (The bitmap itself lives with the windows.)

#include <cstdint>
#include <string>
#include <vector>

#include "sampling/nagylistau.h"

namespace zentorak {

struct PlotState {
    nagylista* curves = nullptr;
    double step = 0, ymin = 0, ymax = 0;
    std::int32_t labelCount = 0, plotWidth = 0, plotHeight = 0;
    bool resizeArmed = false, legendShown = false;
    // The formula lines of the curves, in order, and their angle unit: what a joined render
    // proves its joins with.
    std::vector<std::string> curveFormulas;
    bool curveRadian = true;
};

}  // namespace zentorak
