// The digit rule, the analysis as text, and cancelling an analysis.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "analysis/analysis.h"
#include "analysis/analysistext.h"
#include "analysis/provendigits.h"

namespace zentorak {
namespace {

struct DigitCase {
    double lo;
    double hi;
    const char* text;
};

TEST(ProvenDigits, ShowsOnlyTheDigitsOnWhichTheEnclosureAgrees) {
    const DigitCase cases[] = {
        {1, 1, "1"},  // exact: the shortest text
        {-2, -2, "-2"},
        {0.1, 0.1, "0.1"},
        {1.0 - 1e-15, 1.0 + 1e-15, "1"},  // a tight enclosure of a round number
        {1.4142135623730949, 1.4142135623730951, "1.414213562373095"},
        {1.41421356237, 1.41421356238, "1.4142135624"},
        {1.41, 1.42, "1.4"},
        {3.14159, 3.14160, "3.1416"},
        {-1e-300, 1e-300, "0"},  // a tiny enclosure of zero
        {-0.0, 0.0, "0"},
        {-1e-14, 2e-14, "0"},
        {0.95, 1.04, "1"},  // agrees on no significant digit
        {1, 3, "[1; 3]"},   // agrees on nothing
        {-1, 1, "[-1; 1]"},
        {1e300, 2e300, "[1e+300; 2e+300]"},
        {2, 1, "[1; 2]"},  // ends given the wrong way round
        {NAN, 1, "?"},
    };
    for (const DigitCase& c : cases)
        EXPECT_EQ(provenDigits(c.lo, c.hi), c.text) << c.lo << " " << c.hi;
}

// Whatever the rule writes, both ends of the enclosure round to it: no digit is claimed that
// some number of the enclosure does not have.
TEST(ProvenDigits, EveryNumberOfTheEnclosureRoundsToTheText) {
    const double centres[] = {1.0 / 3, -2.0 / 7, 12345.678, 9.9999999, 1e-7 / 3};
    const double widths[] = {1e-16, 1e-12, 1e-6, 1e-3};
    for (double c : centres) {
        for (double w : widths) {
            const double lo = c - std::abs(c) * w;
            const double hi = c + std::abs(c) * w;
            const std::string text = provenDigits(lo, hi);
            ASSERT_NE(text.front(), '[') << c << " " << w;
            ASSERT_NE(text.find_first_of("123456789"), std::string::npos) << text;
            // Rounding at the text's last place: the distance from each end is at most half
            // a unit there ("1.2e+04" rounds at the thousands).
            const std::size_t e = text.find('e');
            const std::string mantissa = text.substr(0, e);
            const int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
            const std::size_t point = mantissa.find('.');
            const int decimals =
                point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
            const double half = 0.5 * std::pow(10.0, exponent - decimals) * (1 + 1e-9);
            const double shown = std::stod(text);
            EXPECT_LE(std::abs(lo - shown), half) << text;
            EXPECT_LE(std::abs(hi - shown), half) << text;
        }
    }
}

TEST(AnalysisText, WritesEachKindOfPointInHungarian) {
    const Analysis a = analyse({{1, "x^2-2*x-1"}, {2, "1/(x-1)"}}, -3, 3, true);
    const std::vector<AnalysisSection> sections = analysisSections(a);
    ASSERT_EQ(sections.size(), 3U);
    EXPECT_EQ(sections[0].line, 1);
    EXPECT_EQ(sections[0].title, "1. függvény: x^2-2*x-1");
    const std::string text = analysisText(sections);
    EXPECT_NE(text.find("  értelmezési tartomány: [-3; 3]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  szélsőértékek: min: x = 1, y = -2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  zérushelyek: x = -0.41421356237"), std::string::npos) << text;
    EXPECT_NE(text.find("  csökkenés: [-3; 1]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  növekedés: [1; 3]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  konvex: [-3; 3]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  konkáv: nincs\n"), std::string::npos) << text;
    EXPECT_NE(text.find("értelmezési tartomány: [-3; 3], kivéve: 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("pólusok és szakadások: pólus: x = 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("metszéspontok\n"), std::string::npos) << text;
}

// A decided part that starts at the interval's end, beside a wide unresolved part that starts
// there too, begins at that end, not at the unresolved part's enclosure.
TEST(AnalysisText, APartStartsAtTheIntervalsEndBesideAWideUnresolvedPart) {
    Analysis a;
    a.from = -3;
    a.to = 3;
    FormulaAnalysis& f = a.formulas.emplace_back();
    f.line = 1;
    f.text = "(x^2-4)/(x-2)";
    f.increasing = {{-3, 1.5}, {2.5, 3}};
    f.unresolved = {{-3, 1.75}, {2.25, 3}};
    const std::string text = analysisText(analysisSections(a));
    EXPECT_NE(text.find("  növekedés: [-3; 1.5]; [2.5; 3]\n"), std::string::npos) << text;
}

// tg is undefined at its poles, each known only as a tiny enclosure: one number, not a span
// whose ends read the same.
TEST(AnalysisText, AnUndefinedPointKnownByItsEnclosureIsOneNumber) {
    const Analysis a = analyse({{1, "tg(x)"}}, -3, 3, true);
    const std::string text = analysisText(analysisSections(a));
    EXPECT_NE(text.find("kivéve: -1.570796326794897; 1.570796326794897\n"), std::string::npos)
        << text;
}

TEST(AnalysisText, NamesUnresolvedPartsAndUnprovenPoints) {
    const Analysis a = analyse({{1, "sin(1/x)"}}, -1, 1, true);
    const std::string text = analysisText(analysisSections(a));
    EXPECT_NE(text.find("eldöntetlen"), std::string::npos) << text;
    Extremum e;
    e.lo = 0.999;
    e.hi = 1.001;
    e.ylo = -2;
    e.yhi = -2;
    EXPECT_EQ(extremumText(e), "min: x ≈ 1, y ≈ -2 (nem bizonyított)");
}

TEST(AnalysisCancel, ARaisedFlagEndsALongAnalysisSoon) {
    std::atomic<bool> cancel{false};
    AnalysisLimits limits;
    limits.evaluations = 50'000'000;  // long enough to take many seconds
    limits.points = 1'000'000;
    limits.cancel = &cancel;
    std::thread raiser([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        cancel = true;
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(analyse({{1, "sin(200*x)"}, {2, "cos(300*x)"}}, -1000, 1000, true, limits),
                 AnalysisCancelled);
    raiser.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(AnalysisCancel, AFlagNeverRaisedChangesNothing) {
    std::atomic<bool> cancel{false};
    AnalysisLimits limits;
    limits.cancel = &cancel;
    const Analysis a = analyse({{1, "x^3-3*x"}}, -3, 3, true, limits);
    EXPECT_EQ(analysisText(analysisSections(a)),
              analysisText(analysisSections(analyse({{1, "x^3-3*x"}}, -3, 3, true))));
}

}  // namespace
}  // namespace zentorak
