/*
 * Flattens an analysis into one list of marks for the plot, formula by formula. Within a formula
 * the order is zeros, extrema, poles, inflections, not ascending x. Each mark stands at the middle
 * of its enclosure and reuses the wording of the text report.
 */
#include "analysis/pointsofinterest.h"

#include "analysis/analysis.h"
#include "analysis/analysistext.h"
#include "analysis/provendigits.h"
#include "analysis/rigorous.h"
#include "engine/jetprogram.h"

namespace zentorak {

namespace {

// For an exact point, where lo == hi, this returns that very double.
double middle(double lo, double hi) {
    return lo + (hi - lo) / 2;
}

void markFormula(const Analysis& analysis, const FormulaAnalysis& f,
                 std::vector<MarkedPoint>& out) {
    const auto mark = [&](MarkKind kind, const PointOfInterest& p, double y, std::string text) {
        out.push_back({f.line, kind, middle(p.lo, p.hi), y, std::move(text)});
    };
    for (const ZeroPoint& z : f.zeros)
        mark(MarkKind::Zero, z, 0, std::string("zérushely: ").append(pointText(z)));
    for (const Extremum& e : f.extrema)
        mark(MarkKind::Extremum, e, middle(e.ylo, e.yhi), extremumText(e));
    // The 0 passed as y only fills the field, as a pole has no value.
    for (const PointOfInterest& p : f.poles)
        mark(MarkKind::Pole, p, 0, std::string("pólus: ").append(pointText(p)));
    // Leaving here saves building a JetProgram, which only the inflection points need.
    if (f.inflections.empty()) return;
    // The value over the whole enclosure: it holds the value at the inflection point itself.
    JetProgram program(f.text, analysis.radian);
    program.setDerivatives(1);
    for (const PointOfInterest& p : f.inflections) {
        const Jet& jet = program.over(p.lo, p.hi);
        // The bounds are taken from the jet's first coefficient, the value itself.
        const double ylo = lowerDouble(jet.c());
        const double yhi = upperDouble(jet.c());
        std::string text = std::string("inflexiós pont: ").append(pointText(p));
        text.append(p.proven ? ", y = " : ", y ≈ ").append(provenDigits(ylo, yhi));
        mark(MarkKind::Inflection, p, middle(ylo, yhi), std::move(text));
    }
}

}  // namespace

std::vector<MarkedPoint> markedPoints(const Analysis& analysis) {
    std::vector<MarkedPoint> out;
    for (const FormulaAnalysis& f : analysis.formulas)
        markFormula(analysis, f, out);
    return out;
}

}  // namespace zentorak
