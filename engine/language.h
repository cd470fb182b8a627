#pragma once
// The formula language in one table: every operator, parenthesis and function with its token
// text, kind, arity, precedence and evaluation. The scanner, the converter, the evaluator and the
// compiled formula all read it, so that a new function is one row (and its arithmetic in
// operators.h, and its rigorous form for the analysis in jetops.cpp).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/blockpower.h"
#include "engine/blocktrig.h"
#include "engine/jetform.h"
#include "engine/operators.h"

namespace zentorak {

enum class TokenKind : std::uint8_t {
    Operator,     // between two operands
    Parenthesis,  // groups; a "(" that nothing closed reaches the evaluator
    Function,     // before its one operand
};

// One step of evaluation: the stored result for one sample (faults noted in fault), and the same
// over count samples, each keeping its first fault.
using EvaluateOne = double (*)(bool radian, double l, double r, Fault& fault);
using EvaluateBlock = void (*)(bool radian, const double* l, const double* r, double* out,
                               Fault* faults, std::size_t count);

template <EvaluateOne evaluateOne>
void evaluateEach(bool radian, const double* l, const double* r, double* out, Fault* faults,
                  std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        out[i] = evaluateOne(radian, l[i], r[i], faults[i]);
}

struct Evaluation {
    EvaluateOne one;
    EvaluateBlock block;
};

// The evaluation of one of the ops functions, with its block loop compiled around it.
template <EvaluateOne evaluateOne>
constexpr Evaluation evaluationOf() {
    return {evaluateOne, &evaluateEach<evaluateOne>};
}

// Converter levels: every level groups from the left; a function binds tighter than "^".
inline constexpr std::int32_t kNoLevel = 0;
inline constexpr std::int32_t kSumLevel = 1;
inline constexpr std::int32_t kProductLevel = 2;
inline constexpr std::int32_t kPowerLevel = 3;
inline constexpr std::int32_t kFunctionLevel = 4;

struct LanguageEntry {
    std::string_view text;  // the token's text: the character, or the lower-case name
    TokenKind kind;
    std::int32_t arity;  // the token's arity: 2 for an operator or parenthesis, 1 for a function
    std::int32_t precedence;  // the converter's level; kNoLevel for the parentheses
    Evaluation evaluation;    // what the evaluators compute for the token
    EvaluateJet jet;          // the same step proven over a ball of X, for the analysis

    // Only the operators take a left operand; a function and a leftover "(" take the right one.
    constexpr bool takesLeftOperand() const { return kind == TokenKind::Operator; }
};

// The functions stand in the order in which the scanner tries their names at each character:
// since every check runs at the advancing position, a name that ends in S chains into SG, SH or
// SQRT (ABSQRT is one "sqrt"), and no other pair chains.
inline constexpr LanguageEntry kLanguage[] = {
    {"+", TokenKind::Operator, 2, kSumLevel, evaluationOf<ops::plus>(), jetops::plus},
    {"-", TokenKind::Operator, 2, kSumLevel, evaluationOf<ops::minus>(), jetops::minus},
    {"*", TokenKind::Operator, 2, kProductLevel, evaluationOf<ops::times>(), jetops::times},
    {"/", TokenKind::Operator, 2, kProductLevel, evaluationOf<ops::over>(), jetops::over},
    {"^", TokenKind::Operator, 2, kPowerLevel, {ops::toPower, blockpower::toPowerBlock},
     jetops::toPower},
    {"(", TokenKind::Parenthesis, 2, kNoLevel, evaluationOf<ops::passOn>(), jetops::passOn},
    {")", TokenKind::Parenthesis, 2, kNoLevel, evaluationOf<ops::passOn>(), jetops::passOn},
    {"sin", TokenKind::Function, 1, kFunctionLevel, {ops::sine, blocktrig::sineBlock},
     jetops::sine},
    {"cos", TokenKind::Function, 1, kFunctionLevel, {ops::cosine, blocktrig::cosineBlock},
     jetops::cosine},
    {"tg", TokenKind::Function, 1, kFunctionLevel, evaluationOf<ops::tangent>(), jetops::tangent},
    {"abs", TokenKind::Function, 1, kFunctionLevel, evaluationOf<ops::absolute>(),
     jetops::absolute},
    {"ln", TokenKind::Function, 1, kFunctionLevel, evaluationOf<ops::naturalLog>(),
     jetops::naturalLog},
    {"sg", TokenKind::Function, 1, kFunctionLevel, evaluationOf<ops::sign>(), jetops::sign},
    {"ctg", TokenKind::Function, 1, kFunctionLevel, evaluationOf<ops::cotangent>(),
     jetops::cotangent},
    {"ch", TokenKind::Function, 1, kFunctionLevel, evaluationOf<ops::hypCosine>(),
     jetops::hypCosine},
    {"sh", TokenKind::Function, 1, kFunctionLevel, evaluationOf<ops::hypSine>(), jetops::hypSine},
    {"th", TokenKind::Function, 1, kFunctionLevel, evaluationOf<ops::hypTangent>(),
     jetops::hypTangent},
    {"cth", TokenKind::Function, 1, kFunctionLevel, evaluationOf<ops::hypCotangent>(),
     jetops::hypCotangent},
    {"sqrt", TokenKind::Function, 1, kFunctionLevel, evaluationOf<ops::squareRoot>(),
     jetops::squareRoot},
};

// What a token of any other text is: a leftover that passes its right operand on. The scanner
// makes none; the entry keeps the evaluator total.
inline constexpr LanguageEntry kUnknownToken = {
    "", TokenKind::Parenthesis, 2, kNoLevel, evaluationOf<ops::passOn>(), jetops::passOn};

// The texts that the scanner, the converter and the compiled formula name: the variable (upper
// case, as the scanner writes every operand) and a few operators.
inline constexpr std::string_view kVariable = "X";
inline constexpr std::string_view kOpenParenthesis = "(";
inline constexpr std::string_view kCloseParenthesis = ")";
inline constexpr std::string_view kMinus = "-";
inline constexpr std::string_view kTimes = "*";

// The rows of one kind, or of every kind but one, in the table's order.
template <class Keep>
constexpr std::size_t countRows(Keep keep) {
    return static_cast<std::size_t>(std::ranges::count_if(kLanguage, keep));
}
template <std::size_t count, class Keep>
constexpr std::array<LanguageEntry, count> rowsWhere(Keep keep) {
    std::array<LanguageEntry, count> rows{};
    std::size_t next = 0;
    for (const LanguageEntry& entry : kLanguage) {
        if (keep(entry)) rows[next++] = entry;
    }
    return rows;
}
inline constexpr auto kIsFunction = [](const LanguageEntry& e) {
    return e.kind == TokenKind::Function;
};
inline constexpr auto kIsCharacter = [](const LanguageEntry& e) {
    return e.kind != TokenKind::Function;
};

// The function rows alone: the scanner tries them at every character.
inline constexpr std::size_t kFunctionCount = countRows(kIsFunction);
inline constexpr auto kFunctionRows = rowsWhere<kFunctionCount>(kIsFunction);

// The operators and the parentheses: tokens of one character each.
static_assert(std::ranges::all_of(kLanguage,
                                  [](const LanguageEntry& e) {
                                      return e.kind == TokenKind::Function || e.text.size() == 1;
                                  }),
              "the scanner reads operators and parentheses as single characters");
inline constexpr std::size_t kCharacterTokenCount = countRows(kIsCharacter);
inline constexpr auto kCharacterRows = rowsWhere<kCharacterTokenCount>(kIsCharacter);
inline constexpr std::array<char, kCharacterTokenCount> kCharacterTokens = [] {
    std::array<char, kCharacterTokenCount> characters{};
    for (std::size_t i = 0; i < kCharacterTokenCount; ++i)
        characters[i] = kCharacterRows[i].text[0];
    return characters;
}();

// The row of a token text, or kUnknownToken. Every stage asks for each token, so a text of one
// character is looked for among the character rows only, a longer one among the functions.
constexpr const LanguageEntry& languageEntry(std::string_view text) {
    if (text.size() == 1) {
        for (const LanguageEntry& entry : kCharacterRows) {
            if (entry.text[0] == text[0]) return entry;
        }
        return kUnknownToken;
    }
    for (const LanguageEntry& entry : kFunctionRows) {
        if (entry.text == text) return entry;
    }
    return kUnknownToken;
}

}  // namespace zentorak
