#include "view/curvetrace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zentorak {
namespace {

// Bisections of one step between samples before a piece that is still undecided is left open:
// far below a pixel for any X interval a double can hold.
constexpr int kMaxDepth = 64;
// A piece is drawn once its enclosure reaches at most this many rows past the rows between its
// ends' values: what the picture may overstate of the curve.
constexpr std::int64_t kSlackRows = 1;
// Enclosures one step between samples may take. A curve that oscillates without end inside a
// column (sin(1/x) near 0) never gets tight: past the budget its pieces are drawn over their
// whole enclosures, which overstate it but never leave out a value it takes.
constexpr long kStepEvaluations = 2048;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Enclosure {
    double lo;
    double hi;
};

// The value enclosure of a jet as doubles rounded outward; none (NaN) when it is not finite.
Enclosure valueBounds(const Jet& jet, long precision) {
    arb_srcptr value = jet.c();
    if (!arb_is_finite(value)) return {kNaN, kNaN};
    arf_t bound;
    arf_init(bound);
    arb_get_lbound_arf(bound, value, precision);
    const double lo = arf_get_d(bound, ARF_RND_FLOOR);
    arb_get_ubound_arf(bound, value, precision);
    const double hi = arf_get_d(bound, ARF_RND_CEIL);
    arf_clear(bound);
    if (!std::isfinite(lo) || !std::isfinite(hi)) return {kNaN, kNaN};
    return {lo, hi};
}

}  // namespace

CurveTracer::CurveTracer(const std::string& line, bool radian, const PointMapping& mapping,
                         std::int64_t height)
    : program_(line, radian), mapping_(mapping), height_(height) {
    program_.setDerivatives(1);  // only the values are needed
}

std::vector<PixelStroke> CurveTracer::strokes(const lista& points) {
    out_.clear();
    // The first sample of the last column passed: the start of the next step to trace.
    bool haveAnchor = false;
    std::int64_t anchorColumn = 0;
    double anchorX = 0;
    double anchorY = 0;
    double anchorLimit = 0;  // the samples from the anchor up to this X share its column
    for (const tpont& p : points) {
        if (!std::isfinite(p.y)) {
            haveAnchor = false;
            continue;
        }
        if (haveAnchor && p.x >= anchorX && p.x < anchorLimit) continue;
        const std::optional<std::int64_t> column = mapping_.column(p.x);
        if (!column) {
            haveAnchor = false;
            continue;
        }
        if (haveAnchor && *column == anchorColumn) continue;
        if (haveAnchor) {
            evaluationsLeft_ = kStepEvaluations;
            traceSpan(anchorX, anchorY, p.x, p.y, 0);
        }
        haveAnchor = true;
        anchorColumn = *column;
        anchorX = p.x;
        anchorY = p.y;
        anchorLimit = mapping_.columnLimit(anchorColumn);
    }
    return std::move(out_);
}

double CurveTracer::valueAt(double x) {
    --evaluationsLeft_;
    const Jet& jet = program_.at(x);
    if (jet.defined != Definedness::Everywhere || !arb_is_finite(jet.c())) return kNaN;
    return arf_get_d(arb_midref(jet.c()), ARF_RND_NEAR);
}

// Draws [lo, hi] where its enclosure proves it continuous, halving what is undecided. yLo and
// yHi are the values at the ends (NaN where unknown).
void CurveTracer::traceSpan(double lo, double yLo, double hi, double yHi, int depth) {
    --evaluationsLeft_;
    const Jet& jet = program_.over(lo, hi);
    if (jet.defined == Definedness::Nowhere) return;
    const Enclosure value =
        jet.smooth() ? valueBounds(jet, program_.precision()) : Enclosure{kNaN, kNaN};
    const double middle = lo + (hi - lo) / 2;
    const bool divisible = depth < kMaxDepth && middle > lo && middle < hi && evaluationsLeft_ > 0;
    if (std::isnan(value.lo)) {
        // Not proven continuous and bounded here: a break unless a half proves itself.
        if (!divisible) return;
        traceHalves(lo, yLo, middle, hi, yHi, depth);
        return;
    }
    const std::int64_t top = rowOf(value.hi);
    const std::int64_t bottom = rowOf(value.lo);
    if (bottom < 0 || top >= height_) return;  // wholly above or below the bitmap

    const std::int64_t c0 = mapping_.column(lo).value_or(0);
    const std::int64_t c1 = mapping_.column(hi).value_or(0);
    const bool endsKnown = std::isfinite(yLo) && std::isfinite(yHi);
    const std::int64_t r0 = endsKnown ? std::clamp(rowOf(yLo), top, bottom) : top;
    const std::int64_t r1 = endsKnown ? std::clamp(rowOf(yHi), top, bottom) : bottom;
    const std::int64_t excess = (bottom - top) - std::abs(r1 - r0);
    const bool tight = endsKnown && excess <= kSlackRows;
    // Within one or two neighbouring columns a tight stroke covers the curve's rows; over more
    // columns only a flat one follows it.
    const bool drawable = c1 - c0 <= 1 ? tight : tight && bottom - top <= kSlackRows;
    if (drawable || !divisible) {
        if (c0 == c1 || !drawable) out_.push_back({c0, top, c0, bottom});  // the whole extent
        if (c0 != c1 && !drawable) out_.push_back({c1, top, c1, bottom});
        if (c0 != c1) out_.push_back({c0, r0, c1, r1});
        return;
    }
    traceHalves(lo, yLo, middle, hi, yHi, depth);
}

// Both halves of [lo, hi], left first: past the budget the right one may stay undecided.
void CurveTracer::traceHalves(double lo, double yLo, double middle, double hi, double yHi,
                              int depth) {
    const double yMiddle = valueAt(middle);
    traceSpan(lo, yLo, middle, yMiddle, depth + 1);
    traceSpan(middle, yMiddle, hi, yHi, depth + 1);
}

}  // namespace zentorak
