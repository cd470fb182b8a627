// The language table as the stages read it: the scanner's order of names, and each row's token.

#include "engine/language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/inftopos.h"
#include "pipeline.h"
#include "tests/engine/functions.h"

namespace zentorak {
namespace {

// The order in which the scanner tries the names decides how names chain (ABSQRT is "sqrt").
TEST(Language, FunctionNamesStandInTheScannersOrder) {
    const std::vector<std::string_view> names(kFunctionNames.begin(), kFunctionNames.end());
    const std::vector<std::string_view> expected = {"sin", "cos", "tg", "abs", "ln",  "sg",
                                                    "ctg", "ch",  "sh", "th",  "cth", "sqrt"};
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(isFunctionName("sqrt"));
    EXPECT_FALSE(isFunctionName("+"));
    EXPECT_FALSE(isFunctionName("SIN"));
}

// Every row, written as the user writes it, becomes one token with the row's text and arity, and
// the converter ranks it at the row's level.
TEST(Language, EveryRowScansToItsTokenAtItsLevel) {
    for (const LanguageEntry& entry : kLanguage) {
        std::string written;
        for (char c : entry.text)
            written += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        if (entry.kind == TokenKind::Function) written += "1";  // a name needs its operand
        Sor infix;
        scanFormula(written, 0, infix);
        telem token;
        infix.Get(token);
        if (entry.text == kMinus)
            infix.Get(token);  // after the zero a leading minus subtracts from
        EXPECT_EQ(token.text, entry.text);
        EXPECT_EQ(token.arity, entry.arity) << entry.text;
        EXPECT_EQ(precedence(token), entry.precedence) << entry.text;
    }
    EXPECT_EQ(precedence(telem{false, "?", 2, 0}), kNoLevel);
}

}  // namespace
}  // namespace zentorak
