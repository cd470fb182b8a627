/*
 * Pins down how numbers become text and text becomes numbers, with exact results and exact error
 * messages. Tables of accepted and rejected inputs mark the borders of each conversion. The
 * decimal separator is state shared by both float directions, so the fixture resets it after each
 * test.
 */
#include "runtime/numtext.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "pipeline.h"

namespace zentorak {
namespace {

using testing::messageOf;

// Restores the full stop as decimal separator after a test that changes it.
class NumText : public ::testing::Test {
  protected:
    // Runs even after a failed assertion, so a comma set by one test cannot break the next.
    void TearDown() override { setDecimalSeparator('.'); }
};

// Blanks around the number are allowed, and digits may be missing: a lone point is 0, and an
// exponent without digits counts as zero, so "1e-" is 1. Too small a value becomes 0 without an
// error.
TEST_F(NumText, TextToFloatFollowsTheGrammar) {
    const struct {
        const char* text;
        double value;
    } rows[] = {
        {"1", 1},
        {"  -2.5  ", -2.5},
        {"+3", 3},
        {".", 0},
        {"5.", 5},
        {".5", 0.5},
        {"-.5e1", -5},
        {"1E", 1},
        {"1e-", 1},
        {"1E5", 1e5},
        {"2.5e-3", 0.0025},
        {"0.1", 0.1},
        {"007", 7},
        {"1e-400", 0},
        {"1.7976931348623157e308", DBL_MAX},
        {"9007199254740993", 9007199254740992.0},  // a tie rounds to the even neighbour
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(strToFloat(row.text), row.value);
    }
}

// The message quotes the text untrimmed. Exponents beyond even the extended range, such as 1e5000,
// are reported as invalid text, not as overflow.
TEST_F(NumText, TextToFloatRejectsEverythingElse) {
    const char* rows[] = {"",      " ",   "+",     "-",   "E5",      "e",      "1.2.3",
                          "0x10",  "inf", "nan",   "1 2", "1,5",     "X",      "2X",
                          "1e5.5", "--1", "1e+-5", "+ 1", "1e99999", "1e5000", "\t1"};
    for (const char* text : rows) {
        // messageOf returns an empty string when nothing is raised, so a wrongly accepted text
        // fails here too.
        EXPECT_EQ(messageOf([&] { strToFloat(text); }),
                  std::string("'") + text + "' is not a valid floating point value")
            << text;
    }
}

TEST_F(NumText, TextToFloatBeyondDoubleButWithinExtendedOverflows) {
    for (const char* text : {"1e309", "-1e309", "1e4000"}) {
        EXPECT_EQ(messageOf([&] { strToFloat(text); }), "Floating point overflow") << text;
    }
}

TEST_F(NumText, DecimalSeparatorIsTheUsers) {
    setDecimalSeparator(',');
    EXPECT_EQ(strToFloat("2,5"), 2.5);
    // The comma replaces the full stop; it is not accepted beside it.
    EXPECT_EQ(messageOf([] { strToFloat("2.5"); }), "'2.5' is not a valid floating point value");
    EXPECT_EQ(floatToStr(-0.25), "-0,25");
}

// Blanks may lead but not trail, unlike with floats: "  42" is 42, while "12 " is an error. Values
// one past either 32-bit end are rejected, not wrapped.
TEST_F(NumText, TextToInteger) {
    const struct {
        const char* text;
        std::int32_t value;
    } rows[] = {
        {"0", 0}, {"  42", 42}, {"+7", 7}, {"-2147483648", INT32_MIN}, {"2147483647", INT32_MAX}};
    for (const auto& row : rows)
        EXPECT_EQ(strToInt(row.text), row.value) << row.text;

    for (const char* text : {"", "-", "2147483648", "-2147483649", "1.0", "12 ", "abc", "0x1",
                             "99999999999999999999"}) {
        EXPECT_EQ(messageOf([&] { strToInt(text); }),
                  std::string("'") + text + "' is not a valid integer value")
            << text;
    }
}

// Leading zeros do not count as digits: -20/550 keeps 15 digits from the first 3 on. Plain
// notation covers 0.00001 up to below 1E15; outside that an exponent is written. Negative zero
// loses its sign.
TEST_F(NumText, FloatToTextUsesFifteenSignificantDigits) {
    const struct {
        double value;
        const char* text;
    } rows[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-99.98, "-99.98"},
        {100, "100"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-20.0 / 550, "-0.0363636363636364"},
        {999999999999999, "999999999999999"},
        {1e15, "1E15"},
        {9.9999999999999995e14, "1E15"},  // rounding to 15 digits carries into a new digit
        {1e20, "1E20"},
        {123456789012345678.0, "1.23456789012346E17"},
        {1.2246467991473532e-16, "1.22464679914735E-16"},
        {0.0001, "0.0001"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {1.5e-7, "1.5E-7"},
        {DBL_MAX, "1.79769313486232E308"},
        {4.9406564584124654e-324, "4.94065645841247E-324"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(floatToStr(row.value), row.text) << row.text;
}

TEST_F(NumText, IntegerToTextAndUpperCase) {
    // INT32_MIN has no positive 32-bit counterpart, so negating before conversion would overflow.
    EXPECT_EQ(intToStr(INT32_MIN), "-2147483648");
    EXPECT_EQ(intToStr(801), "801");
    // Only ASCII letters change; the bytes of é must stay as they are.
    EXPECT_EQ(upperCase("sin(x)+Cth é"), "SIN(X)+CTH é");
}

}  // namespace
}  // namespace zentorak
