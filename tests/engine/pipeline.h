#pragma once
// Small helpers shared by the engine tests: run a line through the stages, list a queue.

#include <bit>
#include <cstdint>
#include <string>

#include "engine/eredu.h"
#include "engine/inftopos.h"
#include "engine/scanner.h"
#include "runtime/numtext.h"

namespace zentorak::testing {

// The token texts of a queue, blank-separated, read without consuming it.
inline std::string textsOf(const Sor& queue) {
    std::string out;
    for (const TSelem* e = queue.head; e != nullptr; e = e->next) {
        if (!out.empty()) out += ' ';
        out += e->item.text;
    }
    return out;
}

// Sets the decimal separator for one test and puts the one before back, whatever the test does.
class DecimalSeparatorGuard {
  public:
    explicit DecimalSeparatorGuard(char separator) : saved_(decimalSeparator()) {
        setDecimalSeparator(separator);
    }
    ~DecimalSeparatorGuard() { setDecimalSeparator(saved_); }
    DecimalSeparatorGuard(const DecimalSeparatorGuard&) = delete;
    DecimalSeparatorGuard& operator=(const DecimalSeparatorGuard&) = delete;

  private:
    char saved_;
};

inline std::string scanned(const std::string& line, double x = 0) {
    Sor infix;
    scanFormula(line, x, infix);
    return textsOf(infix);
}

inline std::string converted(const std::string& line, double x = 0) {
    Sor infix, postfix;
    scanFormula(line, x, infix);
    toPostfix(infix, postfix);
    return textsOf(postfix);
}

inline double evaluated(const std::string& line, double x = 0, bool radian = false) {
    Sor infix, postfix;
    scanFormula(line, x, infix);
    toPostfix(infix, postfix);
    return evaluate(radian, postfix);
}

// The message of the error that fn raises, or "" when it raises none.
template <class Fn>
std::string messageOf(Fn fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// What evaluating gives: a value, to the bit, or the message of an error.
struct Outcome {
    std::uint64_t bits = 0;
    std::string error;

    bool operator==(const Outcome&) const = default;
};

// The outcome of fn; an exception other than Caught passes out.
template <class Caught = std::exception, class Fn>
Outcome outcomeOf(Fn fn) {
    Outcome o;
    try {
        o.bits = std::bit_cast<std::uint64_t>(fn());
    } catch (const Caught& e) {
        o.error = e.what();
    }
    return o;
}

}  // namespace zentorak::testing
