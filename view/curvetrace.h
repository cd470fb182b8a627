#pragma once
// The pixels of a joined curve, proven: two samples are joined only where an enclosure of the
// formula over the X between them shows it defined, continuous and bounded. Across a pole, a
// jump, a hole or an undefined gap the curve breaks; next to a pole each branch runs on past the
// bitmap's edge. A stroke within one column covers the enclosure's rows there, so a peak between
// two samples is not cut off. No Qt here: the renderer draws the strokes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/jetprogram.h"
#include "sampling/listau.h"
#include "view/plotmapping.h"

namespace zentorak {

// A straight one-pixel stroke from (c0, r0) to (c1, r1), both ends included; rows lie in
// [-1, height], so that a stroke that leaves the bitmap is cut at its edge.
struct PixelStroke {
    std::int64_t c0, r0, c1, r1;
};

class CurveTracer {
  public:
    // Raises the engine's error for a line that is no formula.
    CurveTracer(const std::string& line, bool radian, const PointMapping& mapping,
                std::int64_t height);

    // The strokes joining consecutive points of a curve sampled in increasing X. Points in one
    // pixel column share one enclosure with the step to the next column, so the work grows with
    // the columns, not the samples.
    std::vector<PixelStroke> strokes(const lista& points);

  private:
    void traceSpan(double lo, double yLo, double hi, double yHi, int depth);
    void traceHalves(double lo, double yLo, double middle, double hi, double yHi, int depth);
    double valueAt(double x);
    std::int64_t rowOf(double y) const { return mapping_.clampedRow(y, height_); }

    JetProgram program_;
    PointMapping mapping_;
    std::int64_t height_;
    std::vector<PixelStroke> out_;
    long evaluationsLeft_ = 0;  // of the step being traced
};

}  // namespace zentorak
