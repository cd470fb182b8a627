#pragma once
// The program-wide plot state shared by the sampling run, the renderer and the windows.
// (The bitmap itself lives with the windows.)

#include <cstdint>

#include "sampling/nagylistau.h"

namespace zentorak {

struct PlotState {
    nagylista* curves = nullptr;
    double step = 0, ymin = 0, ymax = 0;
    std::int32_t labelCount = 0, plotWidth = 0, plotHeight = 0;
    bool resizeArmed = false, legendShown = false;
};

}  // namespace zentorak
