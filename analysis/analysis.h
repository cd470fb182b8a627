#pragma once
// The function analysis of formula lines over an interval of X: where each line is undefined,
// its zeros, poles, jumps, extrema and inflection points, where it increases, decreases, is
// convex or concave, the intersections of every pair of lines, and the parts where nothing could
// be decided. Every point is an enclosure [lo, hi]; "proven" means that the enclosure provably
// holds exactly one such point. Every point of these kinds that is not reported lies in an
// unresolved part.

#include <atomic>
#include <exception>
#include <string>
#include <vector>

namespace zentorak {

struct Span {
    double lo = 0;
    double hi = 0;
};

struct PointOfInterest {
    double lo = 0;
    double hi = 0;
    bool proven = false;
};

struct ZeroPoint : PointOfInterest {
    bool touching = false;  // the function keeps its sign on both sides (or may do so)
};

struct Extremum : PointOfInterest {
    bool isMax = false;
    double ylo = 0;  // encloses the value
    double yhi = 0;
};

struct FormulaAnalysis {
    int line = 0;  // 1-based, in the formula box
    std::string text;
    std::vector<Span> undefined;
    std::vector<ZeroPoint> zeros;
    std::vector<PointOfInterest> poles;
    std::vector<PointOfInterest> jumps;
    std::vector<Extremum> extrema;
    std::vector<PointOfInterest> inflections;
    std::vector<Span> increasing;
    std::vector<Span> decreasing;
    std::vector<Span> convex;
    std::vector<Span> concave;
    std::vector<Span> unresolved;
};

struct Intersection : PointOfInterest {
    int firstLine = 0;
    int secondLine = 0;
};

struct AnalysisLine {
    int line = 0;
    std::string text;
};

struct Analysis {
    double from = 0;
    double to = 0;
    bool radian = true;
    std::vector<FormulaAnalysis> formulas;
    std::vector<Intersection> intersections;
};

// How far the analysis of one formula may go before it says "unresolved" for the rest.
struct AnalysisLimits {
    long evaluations = 200000;   // jet evaluations per formula (and per pair of formulas)
    std::size_t points = 10000;  // points of one kind per formula
    // When set and raised (from another thread), the analysis winds down at once and raises
    // AnalysisCancelled instead of returning.
    const std::atomic<bool>* cancel = nullptr;
};

class AnalysisCancelled : public std::exception {
  public:
    const char* what() const noexcept override { return "analysis cancelled"; }
};

// Analyses the lines over [from, to] (from < to, both finite). Raises the engine's error for a
// line that is no formula.
Analysis analyse(const std::vector<AnalysisLine>& lines, double from, double to, bool radian,
                 const AnalysisLimits& limits = {});

}  // namespace zentorak
