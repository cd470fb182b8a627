/*
 * Scans a line, converts it and compares the resulting token texts, joined by blanks, with the
 * expected postfix order. Malformed lines are converted as well, without an error at this stage.
 */
#include "engine/inftopos.h"

#include <gtest/gtest.h>

#include "pipeline.h"

namespace zentorak {
namespace {

using testing::converted;

TEST(ToPostfix, OrdersTokensByPrecedenceFromTheLeft) {
    // Equal levels leave from the left, so 2^3^2 means (2^3)^2. The same rule puts sin ahead of
    // its operand in "sincosx". An unclosed "(" stays in the output as a token, and a lone x comes
    // out multiplied by 1.
    const struct {
        const char* line;
        const char* postfix;
    } rows[] = {
        {"1-2-3", "1 2 - 3 -"},
        {"2^3^2", "2 3 ^ 2 ^"},
        {"2+3*4", "2 3 4 * +"},
        {"2*3+4", "2 3 * 4 +"},
        {"-x^2", "0 X 2 ^ -"},
        {"sin(cos(x))", "X cos sin"},
        {"sinx^2", "X sin 2 ^"},
        {"x^sinx", "X X sin ^"},
        {"sincosx", "sin X cos"},
        {"(x)", "X"},
        {"(2+3)4", "2 3 + 4"},
        {"x(x+1)", "X X 1 +"},
        {"(2+3", "2 3 + ("},
        {"1+(2", "1 2 ( +"},
        {"x", "X 1 *"},
        {"x)", "X"},        // an unmatched ")" is dropped
        {"x)+1", "X 1 +"},  // and the conversion goes on after it
        {"(1))*2", "1 2 *"},
        {"x/2*3", "X 2 / 3 *"},
        {"x-2^2*3", "X 2 2 ^ 3 * -"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(converted(row.line), row.postfix) << row.line;
}

TEST(ToPostfix, ConsumesInfixAndAppendsToPostfix) {
    Sor infix, postfix;
    // A token already in the output must stay in front, which shows that the conversion appends
    // and does not clear the queue first.
    postfix.Put(telem{true, "earlier", 0, 0});
    scanFormula("x+1", 2, infix);
    toPostfix(infix, postfix);
    EXPECT_TRUE(infix.IsEmpty());
    EXPECT_EQ(testing::textsOf(postfix), "earlier X 1 +");

    toPostfix(infix, postfix);  // an empty infix queue appends nothing
    EXPECT_EQ(testing::textsOf(postfix), "earlier X 1 +");
}

// Every token here has arity 2, even the functions, so the level must come from the text alone.
// Names match in lower case only, and "(" ranks below every operator.
TEST(Precedence, RanksOperatorsAndFunctions) {
    const struct {
        const char* text;
        std::int32_t level;
    } rows[] = {{"+", 1},   {"-", 1},    {"*", 2},   {"/", 2},   {"^", 3},
                {"sin", 4}, {"sqrt", 4}, {"cth", 4}, {"SIN", 0}, {"(", 0}};
    for (const auto& row : rows)
        EXPECT_EQ(precedence(telem{false, row.text, 2, 0}), row.level);
}

}  // namespace
}  // namespace zentorak
