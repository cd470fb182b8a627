#pragma once
// The formula language's function names, lower case, in the order the scanner checks them;
// read from the language table.

#include <array>
#include <string_view>

#include "engine/language.h"

namespace zentorak {

inline constexpr std::array<std::string_view, kFunctionCount> kFunctionNames = [] {
    std::array<std::string_view, kFunctionCount> names{};
    std::size_t next = 0;
    for (const LanguageEntry& entry : kLanguage) {
        if (entry.kind == TokenKind::Function) names[next++] = entry.text;
    }
    return names;
}();

constexpr bool isFunctionName(std::string_view text) {
    return languageEntry(text).kind == TokenKind::Function;
}

}  // namespace zentorak
