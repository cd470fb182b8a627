#pragma once
// Infix to postfix conversion over four precedence levels, all operators left-associative.

#include <cstdint>

#include "engine/soru.h"

namespace zentorak {

// The token's level in the language table: 1 for + -, 2 for * /, 3 for ^, 4 for a function name;
// 0 for a parenthesis and any other text.
std::int32_t precedence(telem e);

// Moves every token of infix, in postfix order, to the end of postfix; matched parentheses are
// dropped, a ")" without its "(" is dropped too.
void toPostfix(Sor& infix, Sor& postfix);

}  // namespace zentorak
