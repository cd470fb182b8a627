#pragma once
// Where in the user's input an error arose: a formula line, or one of the main window's boxes.
// Kept as data (a number and a text, or a box), so that every way of showing an error (the error
// box, a command line) formats it its own way.

#include <cstddef>
#include <cstdint>
#include <string>

namespace zentorak {

// The main window's boxes that a run reads or writes.
enum class Box {
    Edit2,  // interval start: one end of the X interval as typed (the lower end after ordering)
    Edit3,  // interval end: the other end of the X interval
    Edit4,  // sample count: the number of samples of every formula line
    Edit5,  // value range low: the lower Y end, read only when automatic ranging is off
    Edit6,  // value range high: the upper Y end, read only when automatic ranging is off
};

struct ErrorPlace {
    enum class Kind { FormulaLine, InputBox };

    Kind kind = Kind::FormulaLine;
    std::int32_t lineNumber = 0;  // FormulaLine: counts the formula lines from 1
    std::string lineText;         // FormulaLine: the line as typed
    Box box = Box::Edit2;         // InputBox: the box whose text or value failed

    static ErrorPlace formulaLine(std::int32_t number, std::string text) {
        return ErrorPlace{Kind::FormulaLine, number, std::move(text), Box::Edit2};
    }
    static ErrorPlace inputBox(Box which) { return ErrorPlace{Kind::InputBox, 0, {}, which}; }

    bool operator==(const ErrorPlace&) const = default;
};

// The formula line as the error box shows it, and any other piece of the user's text that a
// message quotes: at most kShownLineCharacters characters (UTF-8 sequences are kept whole), "…"
// added where the line was longer.
inline constexpr std::size_t kShownLineCharacters = 60;
std::string shortenedLine(const std::string& line);

// The place in words, for the user: "Hiba helye: 2. sor: sin(x", "Hiba helye: intervallum eleje".
std::string placeText(const ErrorPlace& place);

}  // namespace zentorak
