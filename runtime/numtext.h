#pragma once
// Conversions between texts and numbers, with the user's decimal separator.

#include <cstdint>
#include <string>

namespace zentorak {

// The user's decimal separator: LC_NUMERIC's radix character at start, '.' where it gives none.
char decimalSeparator();
void setDecimalSeparator(char c);

// Spaces, optional sign, digits with an optional separator and fraction, an optional exponent
// (E or e, optional sign, optional digits), spaces. Raises ConvertError for any other text and
// for a value beyond the extended range, OverflowError for one beyond the double range.
double strToFloat(const std::string& text);

// Optional leading spaces, optional sign, decimal digits; ConvertError otherwise or out of range.
std::int32_t strToInt(const std::string& text);

// General format, at most 15 significant digits: "0.5", "-99.98", "1E20", "1.5E-7".
std::string floatToStr(double value);
std::string intToStr(std::int32_t value);

// ASCII upper-casing: only a..z change.
std::string upperCase(const std::string& text);

}  // namespace zentorak
