#pragma once
// Every text that the user can see in an error message, in one place. The English messages are
// the platform's own texts and stay byte for byte as they are; "%s" marks where withText puts the
// text that failed. The Hungarian texts say where an error arose (see placeText).

#include <string>
#include <string_view>

namespace zentorak::messages {

// A formula whose tokens make no expression.
inline constexpr std::string_view kOperandMissing = "Invalid formula: operand missing";
inline constexpr std::string_view kOperatorMissing = "Invalid formula: operator missing";
inline constexpr std::string_view kNothingToEvaluate = "Invalid formula: nothing to evaluate";

// The floating-point faults that are raised instead of producing inf or NaN.
inline constexpr std::string_view kZeroDivide = "Floating point division by zero";
inline constexpr std::string_view kInvalidOperation = "Invalid floating point operation";
inline constexpr std::string_view kOverflow = "Floating point overflow";

// Texts that are not numbers of the required kind.
inline constexpr std::string_view kNotAFloat = "'%s' is not a valid floating point value";
inline constexpr std::string_view kNotAnInteger = "'%s' is not a valid integer value";

inline constexpr std::string_view kOutOfMemory = "Out of memory";

// The windows' errors: a control that refuses a value (%s is the control's class name), and the
// blank picture file.
inline constexpr std::string_view kPropertyOutOfRange = "%s property out of range";
inline constexpr std::string_view kCannotOpenFile = "Cannot open file %s";
inline constexpr std::string_view kBitmapNotValid = "Bitmap image is not valid";

// pattern with its "%s" replaced by text.
inline std::string withText(std::string_view pattern, std::string_view text) {
    std::string filled(pattern);
    const std::size_t at = filled.find("%s");
    if (at != std::string::npos) filled.replace(at, 2, text);
    return filled;
}

// Where an error arose, shown below the message: "Hiba helye: 2. sor: sin(x".
namespace place {
inline constexpr std::string_view kPrefix = "Hiba helye: ";
inline constexpr std::string_view kLine = ". sor";  // after the line number
inline constexpr std::string_view kLineTextSeparator = ": ";
inline constexpr std::string_view kEmptyLine = " (üres sor)";
inline constexpr std::string_view kShortened = "…";
inline constexpr std::string_view kIntervalStart = "intervallum eleje";
inline constexpr std::string_view kIntervalEnd = "intervallum vége";
inline constexpr std::string_view kSampleCount = "ábrázolt mennyiség";
inline constexpr std::string_view kRangeLow = "y értéktartomány alsó határa";
inline constexpr std::string_view kRangeHigh = "y értéktartomány felső határa";
}  // namespace place

}  // namespace zentorak::messages
