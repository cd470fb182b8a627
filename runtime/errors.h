#pragma once
// The errors that leave an event handler and reach the user as a message box.
// what() is the exact message, without the full stop the default handler adds; where the error
// arose in the user's input travels beside it as place().

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/errorplace.h"
#include "runtime/messages.h"

namespace zentorak {

class Error : public std::exception {
  public:
    explicit Error(std::string_view message) : message_(message) {}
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
    ZeroDivideError() : MathError(messages::kZeroDivide) {}
};
class InvalidOpError : public MathError {
  public:
    InvalidOpError() : MathError(messages::kInvalidOperation) {}
};
class OverflowError : public MathError {
  public:
    OverflowError() : MathError(messages::kOverflow) {}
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
    OutOfMemoryError() : Error(messages::kOutOfMemory) {}
};

// messages::kNotAFloat with text, shortened as the error place shortens a line: a pasted
// megabyte must not make a message box wider than the screen.
[[noreturn]] void raiseNotFloat(const std::string& text);
// messages::kNotAnInteger with text, shortened the same way
[[noreturn]] void raiseNotInteger(const std::string& text);

}  // namespace zentorak
