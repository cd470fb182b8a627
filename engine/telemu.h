#pragma once
// One token of a formula, copied by value into and out of the token containers.

#include <cstdint>
#include <string>

namespace zentorak {

struct telem {
    bool isNumber = false;   // an operand: a number, X, or a constant the scanner inserts
    std::string text;        // operator character, lower-case function name, or operand text
    std::int32_t arity = 0;  // non-operands: 1 for a function, 2 for an operator or parenthesis
    double value = 0.0;      // operands: the value, X already replaced by the sample's X
};

}  // namespace zentorak
