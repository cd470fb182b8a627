/*
 * Turns the raw texts of the boxes into an ordered interval and numbered lines for analyse,
 * rethrowing the engine's Error as AnalysisInputError; the interval is read first, so a bad bound
 * is reported before a bad formula.
 */
#include "analysis/analysisrun.h"

#include <utility>
#include <vector>

#include "engine/jetprogram.h"
#include "runtime/numtext.h"
#include "sampling/samplerun.h"

namespace zentorak {
namespace {

double numberIn(const std::string& text) {
    try {
        return strToFloat(text);
    } catch (const Error& e) {
        throw AnalysisInputError(e.what(), std::nullopt);
    }
}

}  // namespace

Analysis analyseBoxes(const std::string& formulas, const std::string& from, const std::string& to,
                      bool radian, const AnalysisLimits& limits) {
    double lo = numberIn(from);
    double hi = numberIn(to);
    if (lo > hi) std::swap(lo, hi);
    std::vector<AnalysisLine> lines;
    const std::vector<std::string> texts = formulaLinesOf(formulas);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        try {
            JetProgram check(texts[i], radian);
        } catch (const Error& e) {
            throw AnalysisInputError(e.what(), number);
        }
        lines.push_back({number, texts[i]});
    }
    return analyse(lines, lo, hi, radian, limits);
}

}  // namespace zentorak
