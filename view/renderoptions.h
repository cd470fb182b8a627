#pragma once
// The renderer's opt-in ways of drawing; all off draws the plain plot. No Qt here.

namespace zentorak {

struct RenderOptions {
    bool connectPoints = false;  // join consecutive samples of a curve by pixel lines
    bool grid = false;           // light grey lines at every label position, under everything
    bool readableAxes = false;   // round labels, and axes at the edges when 0 is out of view
};

}  // namespace zentorak
