#pragma once
// The "Points of interest" view option on the plot bitmap: a small ring in the curve's colour at
// each zero, extremum and inflection point, a dashed vertical line at each pole, and the read-out
// of the marked point nearest a press.

#include <QImage>
#include <QPoint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/pointsofinterest.h"
#include "sampling/plotstate.h"

namespace zentorak {

// Draws the points on a bitmap that renderPlot has just drawn for [X0, X1] and the state's value
// range, with the renderer's own mapping.
void drawMarkedPoints(QImage& bitmap, const std::vector<MarkedPoint>& points, double X0, double X1,
                      const PlotState& state);

// The read-out of the mark at or next to the bitmap pixel (within a few pixels; a pole's line
// along its whole height), the nearest one when several are; none when no mark is near.
std::optional<std::string> markedPointAt(const QImage& bitmap,
                                         const std::vector<MarkedPoint>& points, QPoint pixel,
                                         double X0, double X1, const PlotState& state);

}  // namespace zentorak
