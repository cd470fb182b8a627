#pragma once
// Proven isolation of the zeros of one derivative g = f^(k) (k = 0, 1, 2) of a formula over a
// piece of X where the formula is smooth: every zero is enclosed and refined, its sides' signs
// are known, or it lies in an "unknown" block of tiny width or in an unresolved part.

#include <vector>

#include "analysis/analysis.h"
#include "engine/jetprogram.h"
#include "analysis/rigorous.h"

namespace zentorak {

// What may still be spent on one formula.
class Budget {
  public:
    explicit Budget(long evaluations) : left_(evaluations) {}
    bool spent(const JetProgram& program) const { return program.evaluations() >= left_; }
    void limitTo(long evaluations) { left_ = evaluations; }
    long left() const { return left_; }

  private:
    long left_;
};

// A zero of g: refined (proven, g changes sign across it), exact (g is 0 at the double lo = hi),
// or an unknown block where g may vanish and nothing more is known.
struct RootEvent {
    double lo = 0;
    double hi = 0;
    enum class Kind { Refined, Exact, Unknown } kind = Kind::Refined;
    std::size_t runIndex = 0;  // the runs before this index lie left of the zero
};

// A part of X where g keeps one sign: Positive, Negative, Zero (g vanishes identically) or
// Unknown (not decided: unresolved).
struct SignRun {
    double lo = 0;
    double hi = 0;
    Sign sign = Sign::Unknown;
};

struct Isolation {
    std::vector<RootEvent> roots;
    std::vector<SignRun> runs;
    std::vector<SignRun> unresolved;  // past the budget
};

// A width below which an interval of X is not split further; every enclosure the analysis
// reports is at most a few of these wide, well within 1e-12 * max(1, |x|).
double tinyWidth(double lo, double hi);
// A width to which a proven zero is refined.
double refinedWidth(double lo, double hi);

// Isolates the zeros of f^(k) over [lo, hi], on which the program must be smooth, appending
// to out in order from left to right. Past evaluationLimit evaluations of the program, or
// maxRoots zeros in out, the rest is unresolved.
void isolateZeros(JetProgram& program, int k, double lo, double hi, long evaluationLimit,
                  std::size_t maxRoots, Isolation& out);

// Whether f^(k) vanishes exactly at p in [lo, hi] and nowhere else there: with every derivative
// below the j-th exactly 0 at p and the j-th of one sign over [lo, hi], Taylor's theorem leaves
// p the only zero and gives the signs of f^(k) left and right of it.
bool orderAt(JetProgram& program, int k, double p, double lo, double hi, Sign& left, Sign& right);

// The zero of f^(k) in [lo, hi] where it changes sign from signAtLo and f^(k+1) keeps its sign:
// narrowed by interval Newton steps and bisection to refinedWidth.
Span refineZero(JetProgram& program, int k, double lo, double hi, Sign signAtLo);

}  // namespace zentorak
