// Every proven enclosure holds its point, checked apart from the analysis's own reasoning: the
// formula (or its derivative) is evaluated rigorously at the enclosure's ends and must change
// sign there, or be exactly 0 where the enclosure is one double. Over the fuzz corpus's
// formulas, on a few intervals in both angle units.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "engine/jetprogram.h"
#include "analysis/rigorous.h"
#include "runtime/numtext.h"

namespace zentorak {
namespace {

// A corpus entry is the fuzz target's input: a flags byte (bit 1: decimal comma), then the line.
struct CorpusFormula {
    std::string line;
    char separator;
};

std::vector<CorpusFormula> corpusFormulas() {
    std::vector<CorpusFormula> formulas;
    for (const auto& entry : std::filesystem::directory_iterator(ZENTORAK_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        if (bytes.empty()) continue;
        const auto flags = static_cast<unsigned char>(bytes[0]);
        formulas.push_back({bytes.substr(1), (flags & 2) != 0 ? ',' : '.'});
    }
    return formulas;
}

// The sign of the k-th derivative at x (Unknown where the formula is not smooth there).
Sign derivativeSign(JetProgram& program, int k, double x) {
    const Jet& jet = program.at(x);
    if (!jet.smooth()) return Sign::Unknown;
    return signOf(jet.c() + k);
}

// The k-th derivative changes sign across [lo, hi], or vanishes exactly at lo = hi.
::testing::AssertionResult changesSign(JetProgram& program, int k, const PointOfInterest& p) {
    if (p.lo == p.hi) {
        if (derivativeSign(program, k, p.lo) == Sign::Zero) return ::testing::AssertionSuccess();
        // A kink extremum: no derivative at the point, but it turns there.
        const double before = std::nextafter(p.lo, -INFINITY),
                     after = std::nextafter(p.lo, INFINITY);
        const Sign a = derivativeSign(program, k, before), b = derivativeSign(program, k, after);
        if (k == 1 && known(a) && known(b) && a != b) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "derivative " << k << " not 0 at " << p.lo;
    }
    const Sign a = derivativeSign(program, k, p.lo), b = derivativeSign(program, k, p.hi);
    if (known(a) && known(b) && a != b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "derivative " << k << " keeps its sign over [" << p.lo << ", " << p.hi << "]";
}

// Undefined somewhere in [lo, hi]: at the single double, or the ball holds a point without value.
bool undefinedIn(JetProgram& program, double lo, double hi) {
    return program.over(lo, hi).defined != Definedness::Everywhere;
}

// Checks one analysis; false when the line is no formula.
bool checkFormula(const std::string& formula, double from, double to, bool radian) {
    SCOPED_TRACE(formula + (radian ? " radian" : " degree") + " on [" + std::to_string(from) +
                 ", " + std::to_string(to) + "]");
    Analysis a;
    try {
        // A smaller budget than the program's: what is proven is checked, not how much.
        AnalysisLimits limits;
        limits.evaluations = 50000;
        a = analyse({{1, formula}}, from, to, radian, limits);
    } catch (const std::exception&) {
        return false;  // no formula: the engine's error, checked elsewhere
    }
    const FormulaAnalysis& f = a.formulas[0];
    JetProgram program(formula, radian);
    for (const ZeroPoint& z : f.zeros) {
        if (!z.proven) continue;
        if (z.lo == z.hi) {
            EXPECT_EQ(signOf(program.at(z.lo).c()), Sign::Zero) << "zero at " << z.lo;
        } else {
            EXPECT_TRUE(changesSign(program, 0, z));
        }
    }
    for (const Extremum& e : f.extrema) {
        if (!e.proven) continue;
        EXPECT_TRUE(changesSign(program, 1, e));
        // The value at the point lies in the enclosure of the value.
        const double x = e.lo + (e.hi - e.lo) / 2;
        const Jet& value = program.at(x);
        if (e.lo == e.hi) {
            EXPECT_LE(e.ylo, upperDouble(value.c()));
            EXPECT_GE(e.yhi, lowerDouble(value.c()));
        }
    }
    for (const PointOfInterest& i : f.inflections) {
        if (i.proven) {
            EXPECT_TRUE(changesSign(program, 2, i));
        }
    }
    for (const PointOfInterest& p : f.poles) {
        if (p.proven) {
            EXPECT_TRUE(undefinedIn(program, p.lo, p.hi)) << "pole at " << p.lo;
        }
    }
    for (const Span& s : f.undefined) {
        EXPECT_TRUE(undefinedIn(program, s.lo, s.hi)) << "undefined at " << s.lo;
    }
    return true;
}

TEST(Proof, EveryProvenEnclosureHoldsItsPointOverTheCorpus) {
    const std::vector<CorpusFormula> formulas = corpusFormulas();
    ASSERT_FALSE(formulas.empty());
    int analysed = 0;
    const char separator = decimalSeparator();
    for (const CorpusFormula& formula : formulas) {
        setDecimalSeparator(formula.separator);
        for (const bool radian : {true, false}) {
            analysed += checkFormula(formula.line, -10, 10, radian);
            analysed += checkFormula(formula.line, -400, 250, radian);
        }
    }
    setDecimalSeparator(separator);
    // Most of the corpus is formulas; the rest are the engine's errors.
    EXPECT_GE(analysed, 4 * 12);
}

// The check itself tells a wrong enclosure: a zero moved off its place fails it.
TEST(Proof, TheCheckCatchesAMisplacedZero) {
    JetProgram program("x^2-2", true);
    PointOfInterest wrong{1.5, 1.6, true};
    EXPECT_FALSE(changesSign(program, 0, wrong));
    PointOfInterest right{1.41, 1.42, true};
    EXPECT_TRUE(changesSign(program, 0, right));
}

}  // namespace
}  // namespace zentorak
