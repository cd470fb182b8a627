#include "engine/scanner.h"

#include <string_view>

#include "engine/language.h"
#include "runtime/numtext.h"

namespace zentorak {
namespace {

// The 1-based character of text, or '\0' outside it.
char charAt(std::string_view text, std::int64_t position) {
    return position >= 1 && position <= static_cast<std::int64_t>(text.size())
               ? text[static_cast<std::size_t>(position - 1)]
               : '\0';
}

// True when the upper-case letters of name stand in text from the 1-based position on.
bool spellsName(std::string_view text, std::int64_t position, std::string_view name) {
    for (std::size_t k = 0; k < name.size(); ++k) {
        const char upper = static_cast<char>(name[k] - 'a' + 'A');
        if (charAt(text, position + static_cast<std::int64_t>(k)) != upper) return false;
    }
    return true;
}

// True when c is an operator or a parenthesis.
bool isCharacterToken(char c) {
    return std::string_view(kCharacterTokens.data(), kCharacterTokens.size()).find(c) !=
           std::string_view::npos;
}

telem operand(std::string text, double value) {
    return telem{true, std::move(text), 0, value};
}

void emitOperand(std::string text, double x, Sor& infix) {
    const double value = text == kVariable ? x : strToFloat(text);
    infix.Put(operand(std::move(text), value));
}

}  // namespace

bool isDelimiter(const std::string& text, std::int32_t position) {
    if (position <= 0) return false;
    const char c = charAt(text, position);
    if (c != '\0' && isCharacterToken(c)) return true;
    for (const LanguageEntry& entry : kFunctionRows) {
        if (spellsName(text, position, entry.text)) return true;
    }
    return false;
}

void scanFormula(const std::string& line, double x, Sor& infix) {
    const std::string text = upperCase(line);
    const auto n = static_cast<std::int32_t>(text.size());
    std::string pending;
    bool builtNonOperand = false;

    for (std::int32_t p = 1; p <= n; ++p) {
        const char c = charAt(text, p);
        if (!isDelimiter(text, p)) {
            pending += c;
            continue;
        }
        if (!pending.empty()) {
            emitOperand(std::move(pending), x, infix);
            pending.clear();
        }
        // A minus that opens the line or a group is a sign: it subtracts from an inserted zero.
        if (c == kMinus[0] && (p == 1 || charAt(text, p - 1) == kOpenParenthesis[0])) {
            infix.Put(operand("0", 0.0));
        }

        // An operator character, or the first letter of a name, which a function check below
        // replaces by the name.
        std::string written(1, c);
        const std::int32_t arity = languageEntry(written).arity;
        telem token{false, std::move(written), arity, 0.0};
        builtNonOperand = true;
        // Every check runs at the advancing position, so a name ending in S can chain into
        // SG, SH or SQRT (ABSQRT is one "sqrt").
        for (const LanguageEntry& entry : kFunctionRows) {
            if (spellsName(text, p, entry.text)) {
                token.text = entry.text;
                token.arity = entry.arity;
                p += static_cast<std::int32_t>(entry.text.size()) - 1;
            }
        }
        infix.Put(std::move(token));
    }

    if (!isDelimiter(text, n)) emitOperand(std::move(pending), x, infix);
    // A lone operand becomes a product with one, so that the evaluator has an operator to apply.
    if (!builtNonOperand) {
        infix.Put(telem{false, std::string(kTimes), languageEntry(kTimes).arity, 0.0});
        infix.Put(operand("1", 1.0));
    }
}

}  // namespace zentorak
