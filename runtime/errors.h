#pragma once
// The errors that leave an event handler and reach the user as a message box.
// what() is the exact message, without the full stop the default handler adds; where the error
// arose in the user's input travels beside it as place().

#include <exception>
#include <optional>
#include <string>

#include "runtime/errorplace.h"

namespace zentorak {

class Error : public std::exception {
  public:
    explicit Error(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

    // Set by the code that knows which input it was working on (the sampling run), on the way
    // out; an error keeps the first place it is given.
    const std::optional<ErrorPlace>& place() const noexcept { return place_; }
    void setPlace(ErrorPlace place) {
        if (!place_) place_ = std::move(place);
    }

  private:
    std::string message_;
    std::optional<ErrorPlace> place_;
};

// A text that is not a number of the required kind.
class ConvertError : public Error {
    using Error::Error;
};

// The three floating-point faults that are raised instead of producing inf or NaN.
class MathError : public Error {
    using Error::Error;
};
class ZeroDivideError : public MathError {
  public:
    ZeroDivideError() : MathError("Floating point division by zero") {}
};
class InvalidOpError : public MathError {
  public:
    InvalidOpError() : MathError("Invalid floating point operation") {}
};
class OverflowError : public MathError {
  public:
    OverflowError() : MathError("Floating point overflow") {}
};

// A formula whose tokens do not make an expression the evaluator can compute.
class FormulaError : public Error {
    using Error::Error;
};

// A control property set to a value the control refuses.
class RangeError : public Error {
    using Error::Error;
};

// A file that cannot be read, or whose content is not what it should be.
class FileError : public Error {
    using Error::Error;
};

// Memory that a run needs but cannot have.
class OutOfMemoryError : public Error {
  public:
    OutOfMemoryError() : Error("Out of memory") {}
};

// "'<text>' is not a valid floating point value"
[[noreturn]] void raiseNotFloat(const std::string& text);
// "'<text>' is not a valid integer value"
[[noreturn]] void raiseNotInteger(const std::string& text);

}  // namespace zentorak
