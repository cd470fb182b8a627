// The analysis against formulas whose points are worked out by hand: every expected point is
// enclosed by exactly one reported point of its kind, nothing else is reported, every enclosure
// is narrow and proven where it must be.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "analysis/analysis.h"

namespace zentorak {
namespace {

constexpr double kPi = std::numbers::pi;

struct Expected {
    double at;
    bool proven = true;
};

struct HandCase {
    std::string formula;
    double from;
    double to;
    bool radian;
    std::vector<Expected> zeros;
    std::vector<Expected> touchingZeros;
    std::vector<Expected> poles;
    std::vector<Expected> jumps;
    std::vector<Expected> minima;
    std::vector<Expected> maxima;
    std::vector<Expected> inflections;
    std::vector<double> undefinedPoints;
    bool unresolvedAllowed = false;
};

void PrintTo(const HandCase& c, std::ostream* os) {
    *os << c.formula << " on [" << c.from << ", " << c.to << "] " << (c.radian ? "rad" : "deg");
}

// The expected point as a double is within a few units in the last place of the true one.
bool holds(double lo, double hi, double at) {
    const double slack = 4 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(at));
    return lo - slack <= at && at <= hi + slack;
}

bool narrow(double lo, double hi) {
    return hi - lo <= 1e-12 * std::max(1.0, std::fabs(lo));
}

template <class Point>
void expectPoints(const std::string& what, const std::vector<Point>& reported,
                  const std::vector<Expected>& expected) {
    SCOPED_TRACE(what);
    ASSERT_EQ(reported.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Point& p = reported[i];
        EXPECT_TRUE(holds(p.lo, p.hi, expected[i].at))
            << "[" << p.lo << ", " << p.hi << "] should hold " << expected[i].at;
        EXPECT_TRUE(narrow(p.lo, p.hi)) << p.lo << " " << p.hi;
        if (expected[i].proven) {
            EXPECT_TRUE(p.proven) << "at " << expected[i].at;
        }
    }
}

class HandWorked : public ::testing::TestWithParam<HandCase> {};

TEST_P(HandWorked, ReportsEveryPointAndNothingElse) {
    const HandCase& c = GetParam();
    const Analysis a = analyse({{1, c.formula}}, c.from, c.to, c.radian);
    ASSERT_EQ(a.formulas.size(), 1u);
    const FormulaAnalysis& f = a.formulas[0];

    std::vector<ZeroPoint> crossing, touching;
    for (const ZeroPoint& z : f.zeros)
        (z.touching ? touching : crossing).push_back(z);
    expectPoints("zeros", crossing, c.zeros);
    expectPoints("touching zeros", touching, c.touchingZeros);
    expectPoints("poles", f.poles, c.poles);
    expectPoints("jumps", f.jumps, c.jumps);
    std::vector<Extremum> minima, maxima;
    for (const Extremum& e : f.extrema) {
        (e.isMax ? maxima : minima).push_back(e);
        EXPECT_TRUE(narrow(e.ylo, e.yhi)) << e.ylo << " " << e.yhi;
    }
    expectPoints("minima", minima, c.minima);
    expectPoints("maxima", maxima, c.maxima);
    expectPoints("inflections", f.inflections, c.inflections);
    for (double x : c.undefinedPoints) {
        bool found = false;
        for (const Span& s : f.undefined)
            found = found || holds(s.lo, s.hi, x);
        EXPECT_TRUE(found) << "undefined at " << x;
    }
    if (!c.unresolvedAllowed) {
        EXPECT_TRUE(f.unresolved.empty())
            << f.unresolved.front().lo << " " << f.unresolved.front().hi;
    }
}

const double kRoot3 = std::sqrt(3.0);

INSTANTIATE_TEST_SUITE_P(
    Formulas, HandWorked,
    ::testing::Values(
        HandCase{"x^2", -3, 3, true, {}, {{0}}, {}, {}, {{0}}, {}, {}, {}},
        HandCase{"(x-1)^2*(x+2)", -3, 3, true, {{-2}}, {{1}}, {}, {}, {{1}}, {{-1}}, {{0}}, {}},
        HandCase{"abs(x^2-4)", -3, 3, true, {}, {{-2}, {2}}, {}, {}, {{-2}, {2}}, {{0}}, {}, {}},
        HandCase{"tg(x)", -100, 100, false, {{0}}, {}, {{-90}, {90}}, {}, {}, {}, {{0}}, {-90, 90}},
        HandCase{"tg(x)",
                 -3,
                 3,
                 true,
                 {{0}},
                 {},
                 {{-kPi / 2}, {kPi / 2}},
                 {},
                 {},
                 {},
                 {{0}},
                 {-kPi / 2, kPi / 2}},
        // A steep kink: its value is enclosed as narrowly as any other extremum's. Its touching
        // zero is at no double, so it stands unproven.
        HandCase{"abs(1000*x-1)", -3, 3, true, {}, {{0.001, false}}, {}, {}, {{0.001}}, {}, {}, {}},
        HandCase{"1/x", -3, 3, true, {}, {}, {{0}}, {}, {}, {}, {}, {0}},
        HandCase{"ln(x)", -3, 3, true, {{1}}, {}, {{0}}, {}, {}, {}, {}, {-3, -1, 0}},
        // Where the domain starts or ends inside the interval, a root closing it is a strict
        // local minimum of the function on its domain.
        HandCase{"sqrt(x)", -3, 3, true, {{0}}, {}, {}, {}, {{0}}, {}, {}, {-3, -1e-300}},
        HandCase{"sqrt(1-x^2)",
                 -2,
                 2,
                 true,
                 {{-1}, {1}},
                 {},
                 {},
                 {},
                 {{-1}, {1}},
                 {{0}},
                 {},
                 {-1.5, 1.5},
                 true},
        HandCase{"(x-1)^0.5", 0, 3, true, {{1}}, {}, {}, {}, {{1}}, {}, {}, {0.5}, true},
        HandCase{"sg(x)", -3, 3, true, {}, {}, {}, {{0}}, {}, {}, {}, {}},
        // A triple zero: f, f' and f'' vanish at 0, f''' does not; it crosses, no extremum.
        HandCase{"x^3", -3, 3, true, {{0}}, {}, {}, {}, {}, {}, {{0}}, {}},
        HandCase{"x^3-3*x",
                 -3,
                 3,
                 true,
                 {{-kRoot3}, {0}, {kRoot3}},
                 {},
                 {},
                 {},
                 {{1}},
                 {{-1}},
                 {{0}},
                 {}},
        // A hole is no zero, pole or extremum; next to it the enclosures of x+2 written as a
        // quotient never tighten, which leaves parts unresolved.
        HandCase{"(x^2-4)/(x-2)", -3, 3, true, {{-2}}, {}, {}, {}, {}, {}, {}, {2}, true},
        HandCase{"sin(x)",
                 -400,
                 400,
                 false,
                 {{-360}, {-180}, {0}, {180}, {360}},
                 {},
                 {},
                 {},
                 {{-90}, {270}},
                 {{-270}, {90}},
                 {{-360}, {-180}, {0}, {180}, {360}},
                 {}}));

// The "done when" figure: x^3-3x on [-3, 3], with its values and intervals exact.
TEST(Analysis, CubicValuesAndIntervals) {
    const FormulaAnalysis f = analyse({{1, "x^3-3*x"}}, -3, 3, true).formulas[0];
    ASSERT_EQ(f.extrema.size(), 2u);
    EXPECT_TRUE(f.extrema[0].isMax);
    EXPECT_LE(f.extrema[0].ylo, 2);
    EXPECT_GE(f.extrema[0].yhi, 2);
    EXPECT_LE(f.extrema[1].ylo, -2);
    EXPECT_GE(f.extrema[1].yhi, -2);
    auto spans = [](const std::vector<Span>& v) {
        std::vector<std::pair<double, double>> out;
        for (const Span& s : v)
            out.emplace_back(s.lo, s.hi);
        return out;
    };
    using P = std::vector<std::pair<double, double>>;
    EXPECT_EQ(spans(f.increasing), (P{{-3, -1}, {1, 3}}));
    EXPECT_EQ(spans(f.decreasing), (P{{-1, 1}}));
    EXPECT_EQ(spans(f.concave), (P{{-3, 0}}));
    EXPECT_EQ(spans(f.convex), (P{{0, 3}}));
}

double totalWidth(const std::vector<Span>& spans) {
    double width = 0;
    for (const Span& s : spans)
        width += s.hi - s.lo;
    return width;
}

// Next to the hole of x+2 written as a quotient the plain enclosures of f' cancel badly; the
// increasing part still reaches the hole from both sides but for a tiny width, and the hole is
// a single undefined point.
TEST(Analysis, MonotoneUpToARemovableHole) {
    const FormulaAnalysis f = analyse({{1, "(x^2-4)/(x-2)"}}, -3, 3, true).formulas[0];
    ASSERT_EQ(f.undefined.size(), 1u);
    EXPECT_EQ(f.undefined[0].lo, 2);
    EXPECT_EQ(f.undefined[0].hi, 2);
    EXPECT_TRUE(f.decreasing.empty());
    ASSERT_FALSE(f.increasing.empty());
    EXPECT_EQ(f.increasing.front().lo, -3);
    EXPECT_EQ(f.increasing.back().hi, 3);
    EXPECT_LE(6 - totalWidth(f.increasing), 1e-6 * 6);
    EXPECT_TRUE(f.extrema.empty());
}

TEST(Analysis, CrossingLinesIntersectOnce) {
    const Analysis a = analyse({{1, "x"}, {3, "2-x"}}, -3, 3, true);
    ASSERT_EQ(a.intersections.size(), 1u);
    const Intersection& i = a.intersections[0];
    EXPECT_EQ(i.firstLine, 1);
    EXPECT_EQ(i.secondLine, 3);
    EXPECT_TRUE(i.proven);
    EXPECT_TRUE(holds(i.lo, i.hi, 1));
}

TEST(Analysis, CurvesCrossingAtIrrationalPoints) {
    // x^2 = 2: at -sqrt(2) and sqrt(2).
    const Analysis a = analyse({{1, "x^2"}, {2, "2"}}, -3, 3, true);
    ASSERT_EQ(a.intersections.size(), 2u);
    EXPECT_TRUE(holds(a.intersections[0].lo, a.intersections[0].hi, -std::sqrt(2.0)));
    EXPECT_TRUE(holds(a.intersections[1].lo, a.intersections[1].hi, std::sqrt(2.0)));
    EXPECT_TRUE(a.intersections[0].proven && a.intersections[1].proven);
}

// The same line twice meets itself everywhere: no point is claimed for that pair, and the
// crossings with a third line are still there.
TEST(Analysis, CoincidingLinesClaimNoIntersectionPoint) {
    const Analysis a = analyse({{1, "x"}, {2, "x"}, {3, "x^2"}}, -3, 3, true);
    ASSERT_EQ(a.intersections.size(), 4u);
    for (const Intersection& i : a.intersections) {
        EXPECT_EQ(i.secondLine, 3);
        EXPECT_TRUE(narrow(i.lo, i.hi)) << i.lo << " " << i.hi;
        EXPECT_TRUE(i.proven);
    }
}

// sin(1/x) has infinitely many zeros near 0: the analysis ends, every zero it reports is
// proven, and the ones it leaves out lie in a small unresolved part around 0.
TEST(Analysis, AccumulatingZerosEndInASmallUnresolvedPart) {
    const FormulaAnalysis f = analyse({{1, "sin(1/x)"}}, -1, 1, true).formulas[0];
    ASSERT_FALSE(f.unresolved.empty());
    double reach = 0;  // how far from 0 the unresolved parts go
    for (const Span& s : f.unresolved)
        reach = std::max({reach, std::fabs(s.lo), std::fabs(s.hi)});
    EXPECT_LT(reach, 0.02);  // about 1 % of the interval
    for (const ZeroPoint& z : f.zeros) {
        EXPECT_TRUE(z.proven);
        EXPECT_TRUE(narrow(z.lo, z.hi));
    }
    // Every zero 1/(k pi) outside the unresolved parts is reported.
    std::size_t expected = 0;
    for (int k = 1; 1 / (k * kPi) > reach; ++k)
        expected += 2;
    EXPECT_GE(f.zeros.size(), expected);
    for (const Span& s : f.undefined)
        EXPECT_TRUE(s.lo <= 0 && s.hi >= 0);
}

TEST(Analysis, UndefinedEverywhere) {
    const FormulaAnalysis f = analyse({{1, "sqrt(0-1-x^2)"}}, -3, 3, true).formulas[0];
    ASSERT_EQ(f.undefined.size(), 1u);
    EXPECT_EQ(f.undefined[0].lo, -3);
    EXPECT_EQ(f.undefined[0].hi, 3);
    EXPECT_TRUE(f.zeros.empty() && f.extrema.empty() && f.unresolved.empty());
}

TEST(Analysis, InvalidFormulaRaisesTheEngineError) {
    EXPECT_ANY_THROW(analyse({{1, "2*-3"}}, -1, 1, true));
    EXPECT_ANY_THROW(analyse({{1, "()"}}, -1, 1, true));
}

// A tiny budget: the analysis stops early and says what it left.
TEST(Analysis, BudgetLeavesTheRestUnresolved) {
    AnalysisLimits limits;
    limits.evaluations = 200;
    const FormulaAnalysis f = analyse({{1, "sin(20*x)"}}, -100, 100, true, limits).formulas[0];
    ASSERT_FALSE(f.unresolved.empty());
    EXPECT_LT(f.zeros.size(), 1273u);
}

}  // namespace
}  // namespace zentorak
