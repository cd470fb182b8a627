#pragma once
// The formula language's function names, lower case, in the order the scanner checks them;
// read from the language table.

#include <array>
#include <string_view>

#include "engine/language.h"

namespace zentorak {

inline constexpr std::array<std::string_view, kFunctionCount> kFunctionNames = [] {
    std::array<std::string_view, kFunctionCount> names{};
    for (std::size_t i = 0; i < kFunctionCount; ++i)
        names[i] = kFunctionRows[i].text;
    return names;
}();

constexpr bool isFunctionName(std::string_view text) {
    return languageEntry(text).kind == TokenKind::Function;
}

}  // namespace zentorak
