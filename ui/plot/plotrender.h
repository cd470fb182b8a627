#pragma once
// The plot renderer: draws the axes, their labels and the curves on the plot bitmap.

#include <QImage>
#include <cstdint>
#include <optional>

#include "sampling/plotstate.h"
#include "view/renderoptions.h"

namespace zentorak {

// The drawing part of a render, on the bitmap alone: size it to W x H keeping its picture, widen
// a zero value range, draw the axes, the labels and the curves of state.curves. Raises the
// floating-point errors.
void renderPlot(QImage& plotBitmap, std::int32_t W, std::int32_t H, double X0, double X1,
                PlotState& state);
// The same with the opt-in ways of drawing; all options off is renderPlot above.
void renderPlot(QImage& plotBitmap, std::int32_t W, std::int32_t H, double X0, double X1,
                PlotState& state, const RenderOptions& options);

// The power of ten of the last digit of each axis's readable labels, as renderPlot with readable
// axes draws them for the view [X0, X1] at the state's plot size: none for an axis that has no
// labels or a view that cannot be drawn.
struct ReadableLabelDigits {
    std::optional<int> x;
    std::optional<int> y;
};
ReadableLabelDigits readableLabelDigits(const QImage& plotBitmap, const PlotState& state, double X0,
                                        double X1);

}  // namespace zentorak
