/*
 * Renders a finished analysis as Hungarian read-outs in two stages: analysisSections builds a
 * title and rows for each formula, and analysisText flattens those sections into one string. For
 * each formula a SpanWriter first collects the enclosures of its points, and the rows about ranges
 * print their ends through it. An extremum and the monotone part that it ends are therefore told
 * with the same digits. Numbers pass through provenDigits, so a row shows no more digits than the
 * enclosure behind it supports.
 */
#include "analysis/analysistext.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "analysis/provendigits.h"

namespace zentorak {

namespace {

constexpr const char* kNone = "nincs";
constexpr const char* kUnproven = " (nem bizonyított)";

// Texts put together by appending: GCC 12 warns wrongly on chains of + with a literal first.
std::string concat(std::initializer_list<std::string_view> parts) {
    // The parts are views, often of temporaries such as a provenDigits result. Those live until
    // the calling expression ends, and the copy made here leaves the returned string independent
    // of them.
    std::string text;
    for (std::string_view part : parts)
        text.append(part);
    return text;
}

std::string joined(const std::vector<std::string>& parts) {
    if (parts.empty()) return kNone;
    std::string text;
    for (const std::string& part : parts)
        text.append(text.empty() ? "" : "; ").append(part);
    return text;
}

// The ends of a span are where some point of interest lies (an extremum ends a monotone part, an
// inflection a convex one), or ends of the interval: an end is written with the digits of the
// enclosure that holds it.
class SpanWriter {
  public:
    SpanWriter(const Analysis& analysis, const FormulaAnalysis& formula) {
        // The interval's own ends first: a wide part that starts there encloses no point.
        enclosures_.push_back({analysis.from, analysis.from});
        enclosures_.push_back({analysis.to, analysis.to});
        const auto add = [this](const auto& points) {
            for (const PointOfInterest& p : points)
                enclosures_.push_back({p.lo, p.hi});
        };
        add(formula.zeros);
        add(formula.poles);
        add(formula.jumps);
        add(formula.extrema);
        add(formula.inflections);
        // A tiny undefined or unresolved part encloses a point (a pole's spot); a wide one
        // ends where a decided part starts, at that exact double.
        for (const auto* list : {&formula.undefined, &formula.unresolved})
            for (const Span& s : *list)
                if (enclosesAPoint(s)) enclosures_.push_back(s);
    }

    // The first enclosure with x as an end wins, so the order of the constructor's pushes is a
    // precedence. The comparison is exact: it works where a span's end is the same double as the
    // enclosure's. With the enclosure [0.9999999999999, 1.0000000000001], either end prints as
    // "1"; an x that matches none prints in its own shortest form.
    std::string end(double x) const {
        for (const Span& e : enclosures_)
            if (e.lo == x || e.hi == x) return provenDigits(e.lo, e.hi);
        return provenDigits(x, x);
    }

    std::string span(const Span& s) const {
        // A single double still goes through end, since it may border an enclosure and must then
        // be told with that enclosure's digits.
        if (s.lo == s.hi) return end(s.lo);
        // A tiny part is one point (tg's pole, undefined there) told with its proven digits.
        if (enclosesAPoint(s)) return provenDigits(s.lo, s.hi);
        return concat({"[", end(s.lo), "; ", end(s.hi), "]"});
    }

    std::string spans(const std::vector<Span>& list) const {
        std::vector<std::string> parts;
        for (const Span& s : list)
            parts.push_back(span(s));
        return joined(parts);
    }

  private:
    // The tolerance is absolute up to magnitude 1 and relative above it: a span starting at 0.001
    // may be 1e-12 wide, one starting at 1000 about 1e-9.
    static bool enclosesAPoint(const Span& s) {
        return s.hi - s.lo <= 1e-12 * std::max(1.0, std::fabs(s.lo));
    }

    std::vector<Span> enclosures_;
};

std::string domainText(const Analysis& analysis, const FormulaAnalysis& f, const SpanWriter& w) {
    const std::string whole = concat({"[", provenDigits(analysis.from, analysis.from), "; ",
                                      provenDigits(analysis.to, analysis.to), "]"});
    if (f.undefined.empty()) return whole;
    // Only a single span that covers the interval counts as undefined everywhere. Several spans
    // that cover it together are still listed as exceptions.
    if (f.undefined.size() == 1 && f.undefined[0].lo <= analysis.from &&
        f.undefined[0].hi >= analysis.to)
        return "sehol sem értelmezett";
    return concat({whole, ", kivéve: ", w.spans(f.undefined)});
}

std::string zeroText(const ZeroPoint& zero) {
    return concat({pointText(zero), zero.touching ? " (érintő)" : ""});
}

// Generic in the point type so that a writer receives the full element: zeroText reads touching
// and extremumText reads ylo and yhi, beyond what pointText needs.
template <typename Point, typename Write>
std::string listed(const std::vector<Point>& points, Write write) {
    std::vector<std::string> parts;
    for (const Point& p : points)
        parts.push_back(write(p));
    return joined(parts);
}

AnalysisSection formulaSection(const Analysis& analysis, const FormulaAnalysis& f) {
    const SpanWriter w(analysis, f);
    AnalysisSection section;
    section.line = f.line;
    section.title = concat({std::to_string(f.line), ". függvény: ", f.text});
    auto& rows = section.rows;
    rows.push_back(concat({"értelmezési tartomány: ", domainText(analysis, f, w)}));
    rows.push_back(concat({"zérushelyek: ", listed(f.zeros, zeroText)}));
    rows.push_back(concat({"szélsőértékek: ", listed(f.extrema, extremumText)}));
    rows.push_back(concat({"növekedés: ", w.spans(f.increasing)}));
    rows.push_back(concat({"csökkenés: ", w.spans(f.decreasing)}));
    rows.push_back(concat({"konvex: ", w.spans(f.convex)}));
    rows.push_back(concat({"konkáv: ", w.spans(f.concave)}));
    rows.push_back(concat({"inflexiós pontok: ", listed(f.inflections, pointText)}));
    // Poles come before jumps whatever their positions: a jump at 1 and a pole at 2 are listed
    // pole first.
    std::vector<std::string> breaks;
    for (const PointOfInterest& p : f.poles)
        breaks.push_back(concat({"pólus: ", pointText(p)}));
    for (const PointOfInterest& p : f.jumps)
        breaks.push_back(concat({"szakadás: ", pointText(p)}));
    rows.push_back(concat({"pólusok és szakadások: ", joined(breaks)}));
    // Unlike the rows above, which print a placeholder for an empty list, this one appears only
    // when something stayed undecided.
    if (!f.unresolved.empty())
        rows.push_back(concat({"eldöntetlen (itt semmi sem dőlt el): ", w.spans(f.unresolved)}));
    return section;
}

// section.line keeps its default 0, which marks the section as belonging to no single formula.
AnalysisSection intersectionSection(const Analysis& analysis) {
    AnalysisSection section;
    section.title = "metszéspontok";
    for (const Intersection& i : analysis.intersections)
        section.rows.push_back(
            concat({std::to_string(i.firstLine), ". és ", std::to_string(i.secondLine),
                    ". függvény: ", pointText(i)}));
    if (section.rows.empty()) section.rows.push_back(kNone);
    return section;
}

}  // namespace

std::string pointText(const PointOfInterest& point) {
    const std::string x = provenDigits(point.lo, point.hi);
    return point.proven ? concat({"x = ", x}) : concat({"x ≈ ", x, kUnproven});
}

// One proven flag governs both coordinates, so x and y are always shown with the same relation
// sign.
std::string extremumText(const Extremum& extremum) {
    const std::string x = provenDigits(extremum.lo, extremum.hi);
    const std::string y = provenDigits(extremum.ylo, extremum.yhi);
    const char* is = extremum.proven ? " = " : " ≈ ";
    return concat({extremum.isMax ? "max" : "min", ": x", is, x, ", y", is, y,
                   extremum.proven ? "" : kUnproven});
}

std::vector<AnalysisSection> analysisSections(const Analysis& analysis) {
    std::vector<AnalysisSection> sections;
    for (const FormulaAnalysis& f : analysis.formulas)
        sections.push_back(formulaSection(analysis, f));
    // A single formula gets no intersection section at all, while two or more that never meet get
    // one with the placeholder row.
    if (analysis.formulas.size() > 1) sections.push_back(intersectionSection(analysis));
    return sections;
}

std::string analysisText(const std::vector<AnalysisSection>& sections) {
    std::string text;
    for (const AnalysisSection& section : sections) {
        // Each title adds at least a newline, so text is empty only before the first section and
        // no blank line leads the output.
        if (!text.empty()) text += "\n";
        text += section.title + "\n";
        for (const std::string& row : section.rows)
            text += "  " + row + "\n";
    }
    return text;
}

}  // namespace zentorak
