#pragma once
// The formula language's function names, lower case, in the order the scanner checks them.

#include <array>
#include <string_view>

namespace zentorak {

inline constexpr std::array<std::string_view, 12> kFunctionNames = {
    "sin", "cos", "tg", "abs", "ln", "sg", "ctg", "ch", "sh", "th", "cth", "sqrt"};

inline bool isFunctionName(std::string_view text) {
    for (std::string_view name : kFunctionNames) {
        if (text == name) return true;
    }
    return false;
}

}  // namespace zentorak
