#pragma once
// The pointer read-out's curve: which formula line passes nearest to a point of the plot, and
// its sampled value at the point's X. No Qt here.

#include <cstddef>
#include <optional>

#include "sampling/nagylistau.h"

namespace zentorak {

struct CurveValue {
    std::size_t line = 0;  // the formula line, counted from 0
    double x = 0;          // the sample nearest the point's X
    double y = 0;          // the line's value there
};

// Samples k = 1, 2, ... lie at xmin + k * step (sampleX); the sample nearest x is looked up in
// every line, and the line whose value there is nearest y wins (the first of equals). None for
// no curves, a step of 0 or an x that is not a number.
std::optional<CurveValue> nearestCurveAt(const nagylista& curves, double xmin, double step,
                                         double x, double y);

}  // namespace zentorak
