#pragma once
// The scanner: one formula line and one X value become the infix token queue.

#include <cstdint>
#include <string>

#include "engine/soru.h"

namespace zentorak {

// Appends the line's tokens to infix, X replaced by x. Raises ConvertError for an operand text
// that is neither X nor a number.
void scanFormula(const std::string& line, double x, Sor& infix);

// True when a token other than an operand begins at the 1-based position of text
// (an operator character, or the first letter of a whole function name). Position 0 is never one.
bool isDelimiter(const std::string& text, std::int32_t position);

}  // namespace zentorak
