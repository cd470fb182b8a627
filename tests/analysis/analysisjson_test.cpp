// The JSON writer: the documented shape, every number read back as the same double, texts
// escaped.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/analysisjson.h"

namespace zentorak {
namespace {

// Every JSON number of the text, in order (numbers start with a digit or a minus sign outside
// strings).
std::vector<double> numbersIn(const std::string& json) {
    std::vector<double> numbers;
    bool inString = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // The character after a backslash is skipped unread, so an escaped quote does not end
            // the string early and let digits of a formula text count as numbers.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            char* end = nullptr;
            numbers.push_back(std::strtod(json.c_str() + i, &end));
            // strtod takes the whole number, sign, fraction and exponent included. Stepping back
            // by one makes up for the loop's ++i, so the character right after the number is still
            // looked at.
            i = static_cast<std::size_t>(end - json.c_str()) - 1;
        }
    }
    return numbers;
}

TEST(AnalysisJson, TheDocumentedShape) {
    Analysis a;
    a.from = -3;
    a.to = 3;
    a.radian = true;
    FormulaAnalysis f;
    f.line = 1;
    f.text = "x^3-3*x";
    // The inner braces fill lo, hi and proven, which the point kinds share; the kind's own fields
    // follow: touching here, isMax, ylo and yhi for an extremum, the two line numbers for an
    // intersection.
    f.zeros.push_back({{0, 0, true}, false});
    f.extrema.push_back({{-1, -1, true}, true, 2, 2});
    f.inflections.push_back({0, 0, true});
    f.increasing = {{-3, -1}, {1, 3}};
    f.decreasing = {{-1, 1}};
    a.formulas.push_back(f);
    a.intersections.push_back({{0.5, 0.5, false}, 1, 2});
    // Compared as one text, so key order, indentation, the final newline and the one-line form of
    // spans and empty lists are all pinned.
    EXPECT_EQ(analysisJson(a), R"({
  "format": "zentorak-analysis 1",
  "from": -3, "to": 3, "angle": "radian",
  "formulas": [
    {
      "line": 1,
      "text": "x^3-3*x",
      "undefined": [],
      "zeros": [
        {"lo": 0, "hi": 0, "proven": true, "touching": false}
      ],
      "poles": [],
      "jumps": [],
      "extrema": [
        {"lo": -1, "hi": -1, "proven": true, "kind": "max", "ylo": 2, "yhi": 2}
      ],
      "inflections": [
        {"lo": 0, "hi": 0, "proven": true}
      ],
      "increasing": [[-3, -1], [1, 3]],
      "decreasing": [[-1, 1]],
      "convex": [],
      "concave": [],
      "unresolved": []
    }
  ],
  "intersections": [
    {"lines": [1, 2], "lo": 0.5, "hi": 0.5, "proven": false}
  ]
}
)");
}

TEST(AnalysisJson, NumbersReadBackAsTheSameDouble) {
    const std::vector<double> values = {
        0.1, 1.0 / 3, -2.0 / 3, 1e300, -4.9e-324, DBL_MIN, DBL_MAX, 1e-17, 123456789.123456789};
    Analysis a;
    a.from = values[0];
    a.to = values[1];
    FormulaAnalysis f;
    f.line = 7;
    // Nine values give the pairs at 2, 4 and 6; the ninth is left over and goes into the extremum.
    // The last pair, DBL_MAX and 1e-17, runs downwards, so the writer must keep the ends as given.
    for (std::size_t i = 2; i + 1 < values.size(); i += 2)
        f.unresolved.push_back({values[i], values[i + 1]});
    f.extrema.push_back({{values.back(), values.back(), true}, false, values[0], values[1]});
    a.formulas.push_back(f);

    // Expected in the order of the written keys, not of filling: from, to, line, the extremum's
    // four numbers, then unresolved, 13 in all.
    std::vector<double> expected = {values[0], values[1], 7};
    expected.insert(expected.end(), {values.back(), values.back(), values[0], values[1]});
    for (std::size_t i = 2; i + 1 < values.size(); i += 2)
        expected.insert(expected.end(), {values[i], values[i + 1]});
    const std::vector<double> read = numbersIn(analysisJson(a));
    // Must stop the test on a mismatch, since the loop indexes expected by read's size.
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i], expected[i]) << i;
}

TEST(AnalysisJson, InfinitiesBecomeTheLargestDoubles) {
    Analysis a;
    FormulaAnalysis f;
    f.extrema.push_back({{0, 0, true}, false, -INFINITY, INFINITY});
    a.formulas.push_back(f);
    const std::string json = analysisJson(a);
    // The colon and space keep the search from matching the key "inflections".
    EXPECT_EQ(json.find(": inf"), std::string::npos);
    EXPECT_EQ(json.find(": -inf"), std::string::npos);
    EXPECT_NE(json.find("\"ylo\": -1.7976931348623157e+308"), std::string::npos);
}

TEST(AnalysisJson, TextsAreEscaped) {
    Analysis a;
    FormulaAnalysis f;
    f.text = "a\"b\\c\td";
    a.formulas.push_back(f);
    EXPECT_NE(analysisJson(a).find(R"("text": "a\"b\\c\u0009d")"), std::string::npos);
}

}  // namespace
}  // namespace zentorak
