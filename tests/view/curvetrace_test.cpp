// The proven strokes of a joined curve, without Qt: what they join and what they leave open.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "view/curvetrace.h"

namespace zentorak {
namespace {

// An 800 x 600 bitmap over [-1, 1] x [-1.2, 1.2], as the renderer maps it.
constexpr std::int64_t kWidth = 800;
constexpr std::int64_t kHeight = 600;
constexpr std::int64_t kBand = kHeight - kBandInset;
const PointMapping kMapping(-1.0L, 2.0L / kWidth, -1.2L, 2.4L / kBand, kBand);

// Samples of f at `count` evenly spaced X over [-1, 1], each defined one kept.
template <typename F>
void sample(lista& points, F f, int count) {
    for (int i = 0; i < count; ++i) {
        const double x = -1 + 2.0 * i / (count - 1);
        const double y = f(x);
        if (std::isfinite(y)) points.Add({x, y});
    }
}

// The rows a stroke covers in a column, or none.
bool covers(const PixelStroke& s, std::int64_t column, std::int64_t row) {
    if (column < std::min(s.c0, s.c1) || column > std::max(s.c0, s.c1)) return false;
    return row >= std::min(s.r0, s.r1) && row <= std::max(s.r0, s.r1);
}

bool anyCovers(const std::vector<PixelStroke>& strokes, std::int64_t column, std::int64_t row) {
    for (const PixelStroke& s : strokes)
        if (covers(s, column, row)) return true;
    return false;
}

// Whether a stroke in columns [c0, c1] reaches the row (-1 above the bitmap, kHeight below).
bool reaches(const std::vector<PixelStroke>& strokes, std::int64_t c0, std::int64_t c1,
             std::int64_t row) {
    for (std::int64_t c = c0; c <= c1; ++c)
        if (anyCovers(strokes, c, row)) return true;
    return false;
}

// sin(1/x) swings between -1 and 1 without end next to 0, so no enclosure there is ever tight:
// the tracing must still end, and show the columns next to 0 over the whole swing.
TEST(CurveTracer, EndlessOscillationEndsAndKeepsItsExtent) {
    CurveTracer tracer("sin(1/x)", true, kMapping, kHeight);
    lista points;
    sample(
        points, [](double x) { return std::sin(1 / x); }, 200);
    const std::vector<PixelStroke> strokes = tracer.strokes(points);
    // The left of 0 comes first; past the budget the right of it may stay undecided.
    const std::int64_t nearZero = *kMapping.column(-0.002);
    EXPECT_TRUE(anyCovers(strokes, nearZero, *kMapping.row(0.95)));
    EXPECT_TRUE(anyCovers(strokes, nearZero, *kMapping.row(-0.95)));
}

// Across a pole nothing joins the branches; each runs past its edge of the bitmap.
TEST(CurveTracer, BreaksAtAPoleAndRunsToTheEdges) {
    CurveTracer tracer("0.1/x", true, kMapping, kHeight);
    lista points;
    sample(
        points, [](double x) { return 0.1 / x; }, 20);  // no sample at 0
    const std::vector<PixelStroke> strokes = tracer.strokes(points);
    const std::int64_t zero = *kMapping.column(0);
    for (const PixelStroke& s : strokes)
        EXPECT_FALSE(s.c0 < zero && s.c1 > zero) << s.c0 << ".." << s.c1;
    // 0.1/x passes 1.2 some 33 columns from 0.
    EXPECT_TRUE(reaches(strokes, zero + 1, zero + 40, -1));
    EXPECT_TRUE(reaches(strokes, zero - 40, zero - 1, kHeight));
}

// A line that is no formula raises the engine's error, so the renderer keeps its dots.
TEST(CurveTracer, NoFormulaIsAnError) {
    EXPECT_ANY_THROW(CurveTracer("x+", true, kMapping, kHeight));
}

}  // namespace
}  // namespace zentorak
