/*
 * Checks how a formula line is cut into a queue of operands, operators and function names. Most
 * cases compare the queue's texts joined by blanks; others take the tokens out one at a time,
 * check error messages, or probe the delimiter test by position. The scanner fills a queue owned
 * by the caller, which matters when it fails midway.
 */
#include "engine/scanner.h"

#include <gtest/gtest.h>

#include "pipeline.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"

namespace zentorak {
namespace {

using testing::messageOf;
using testing::scanned;

// A minus at the start of the line or after "(" gets a 0 before it, but not one after "*". A line
// holding just an operand gets "* 1" appended. Blanks stay part of the operand's text, so "2 *x"
// shows two blanks after the 2.
TEST(Scanner, TurnsLinesIntoTokens) {
    const struct {
        const char* line;
        const char* tokens;
    } rows[] = {
        {"sin(x)", "sin ( X )"},
        {"SIN(X)", "sin ( X )"},
        {"Sin(X)", "sin ( X )"},
        {"-x^2", "0 - X ^ 2"},
        {"2*(-x)", "2 * ( 0 - X )"},
        {"2*-x", "2 * - X"},
        {"x", "X * 1"},
        {"5", "5 * 1"},
        {"(x)", "( X )"},
        {"sinx", "sin X"},
        {"2sin(x)", "2 sin ( X )"},
        {"ctg(x)", "ctg ( X )"},
        {"cth(x)", "cth ( X )"},
        {"sqrt(x)", "sqrt ( X )"},
        {"tg(x)+th(x)+ch(x)+sh(x)+sg(x)+ln(x)+abs(x)+cos(x)",
         "tg ( X ) + th ( X ) + ch ( X ) + sh ( X ) + sg ( X ) + ln ( X ) + abs ( X ) + cos ( X )"},
        // Names ending in S chain into SG, SH and SQRT at the advancing position.
        {"cosh(x)", "sh ( X )"},
        {"absg(x)", "sg ( X )"},
        {"absqrt(x)", "sqrt ( X )"},
        {"abssqrt(x)", "abs sqrt ( X )"},
        {"x+1", "X + 1"},
        {"2 *x", "2  * X"},
        {"1e5*x", "1E5 * X"},
        {" 3 ", " 3  * 1"},
        {"x)", "X )"},
        {"()", "( )"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(scanned(row.line), row.tokens) << row.line;
}

TEST(Scanner, GivesOperandsTheirValuesAndKinds) {
    Sor infix;
    scanFormula("2.5*x-sin(x)", 7, infix);
    const struct {
        bool isNumber;
        const char* text;
        std::int32_t arity;
        double value;
    } expected[] = {{true, "2.5", 0, 2.5}, {false, "*", 2, 0},   {true, "X", 0, 7},
                    {false, "-", 2, 0},    {false, "sin", 1, 0}, {false, "(", 2, 0},
                    {true, "X", 0, 7},     {false, ")", 2, 0}};
    telem e;
    // X already carries the argument 7 as its value when it leaves the scanner. Arity is compared
    // for non-numbers only, and value for numbers only.
    for (const auto& want : expected) {
        infix.Get(e);
        EXPECT_EQ(e.isNumber, want.isNumber) << want.text;
        EXPECT_EQ(e.text, want.text);
        if (want.isNumber) {
            EXPECT_EQ(e.value, want.value) << want.text;
        } else {
            EXPECT_EQ(e.arity, want.arity) << want.text;
        }
    }
    // The loop stops after the expected tokens, so only this check notices surplus ones.
    EXPECT_TRUE(infix.IsEmpty());
}

// The quoted operand is the upper-cased text between delimiters: "sinh(x)" matches sin and leaves
// H, and "2x" is no implied product. A function name at the end of the line leaves an empty
// operand.
TEST(Scanner, RejectsOperandsThatAreNoNumbers) {
    const struct {
        const char* line;
        const char* operand;
    } rows[] = {
        {"sinh(x)", "H"},    {"pi*x", "PI"}, {"y", "Y"},     {"2x", "2X"},         {"x + 1", "X "},
        {"2*sin", ""},       {"", ""},       {"   ", "   "}, {"2.5,1*x", "2.5,1"}, {"ln", ""},
        {"sin cos(x)", " "},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(messageOf([&] { scanned(row.line); }),
                  std::string("'") + row.operand + "' is not a valid floating point value")
            << row.line;
    }
}

TEST(Scanner, ReadsNumbersWithTheUsersSeparator) {
    // There is no fixture here to restore the separator, so the guard does it when the scope ends.
    const testing::DecimalSeparatorGuard comma(',');
    EXPECT_EQ(testing::evaluated("2,5*x", 2), 5);
    EXPECT_EQ(messageOf([] { scanned("2.5*x"); }), "'2.5' is not a valid floating point value");
}

TEST(Scanner, KeepsTokensScannedBeforeAnError) {
    Sor infix;
    EXPECT_THROW(scanFormula("x+y", 1, infix), ConvertError);
    // Y fails after X and + were queued, and the error does not empty the caller's queue.
    EXPECT_EQ(testing::textsOf(infix), "X +");
}

// Positions count from 1, so 0 and 100 both lie outside the nine characters and give false. A name
// counts only at its first letter.
TEST(IsDelimiter, FindsOperatorsAndWholeFunctionNames) {
    const std::string text = "X+SINX-SI";
    EXPECT_FALSE(isDelimiter(text, 0));
    EXPECT_FALSE(isDelimiter(text, 1));  // X
    EXPECT_TRUE(isDelimiter(text, 2));   // +
    EXPECT_TRUE(isDelimiter(text, 3));   // SIN begins here
    EXPECT_FALSE(isDelimiter(text, 4));  // I
    EXPECT_TRUE(isDelimiter(text, 7));   // -
    EXPECT_FALSE(isDelimiter(text, 8));  // SI: the name would run past the end
    EXPECT_FALSE(isDelimiter(text, 100));
}

}  // namespace
}  // namespace zentorak
