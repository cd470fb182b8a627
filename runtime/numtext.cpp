/*
 * Converts between text and numbers around one decimal separator that the whole process shares.
 * Parsing to a double has two stages: the text is checked and rewritten with '.' as its radix,
 * then the C library converts the result in the "C" locale. Formatting takes rounded digits from
 * snprintf and places the separator, zeros and exponent itself. The separator has no lock, so
 * setDecimalSeparator must not run while another thread converts.
 */
#include "runtime/numtext.h"

#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "runtime/errors.h"
#include "runtime/fpenv.h"

namespace zentorak {
namespace {

char separatorFromUserLocale() {
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    // A radix of several bytes does not fit in a char and falls back to '.', as an empty one does.
    // The byte is copied because radix must not be read after freelocale.
    char sep = (radix && radix[0] != '\0' && radix[1] == '\0') ? radix[0] : '.';
    freelocale(user);
    return sep;
}

char& separator() {
    // The locale is read once, on the first call; returning a reference lets setDecimalSeparator
    // overwrite the stored value.
    static char sep = separatorFromUserLocale();
    return sep;
}

// The C library's conversions are correctly rounded; they only ever see the canonical text built
// below, in the "C" locale, so their own wider grammar (hex, inf, nan) never comes into play.
locale_t cLocale() {
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipDigits(const std::string& s, std::size_t i) {
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i;
}

std::size_t skipSpaces(const std::string& s, std::size_t i) {
    while (i < s.size() && s[i] == ' ')
        ++i;
    return i;
}

// Text in the number grammar rewritten as "[-]int.fracE[-]exp" for the C library; empty when
// the text does not follow the grammar.
std::string canonicalNumber(const std::string& text) {
    // With ',' as the separator, " -,5e+3 " becomes "-0.5e3".
    std::size_t i = skipSpaces(text, 0);
    std::string out;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') out += '-';
        ++i;
    }
    const std::size_t intBegin = i;
    i = skipDigits(text, i);
    std::string intDigits = text.substr(intBegin, i - intBegin);
    std::string fracDigits;
    bool hasSeparator = false;
    if (i < text.size() && text[i] == decimalSeparator()) {
        hasSeparator = true;
        const std::size_t fracBegin = ++i;
        i = skipDigits(text, i);
        fracDigits = text.substr(fracBegin, i - fracBegin);
    }
    // A lone separator passes and counts as zero, since the empty integer part becomes "0" below.
    if (intDigits.empty() && fracDigits.empty() && !hasSeparator) return {};
    out += intDigits.empty() ? "0" : intDigits;
    if (!fracDigits.empty()) out += '.' + fracDigits;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        std::string expSign;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            if (text[i] == '-') expSign = "-";
            ++i;
        }
        const std::size_t expBegin = i;
        i = skipDigits(text, i);
        // An exponent mark without digits is consumed but dropped, so "2E-" becomes "2".
        if (i > expBegin) out += 'e' + expSign + text.substr(expBegin, i - expBegin);
    }
    i = skipSpaces(text, i);
    // Anything left over, as in "1 2", rejects the whole text.
    if (i != text.size()) return {};
    return out;
}

}  // namespace

char decimalSeparator() {
    return separator();
}

void setDecimalSeparator(char c) {
    separator() = c;
}

double strToFloat(const std::string& text) {
    const std::string canonical = canonicalNumber(text);
    // An accepted text yields at least one digit, so an empty result can only mean a refusal.
    if (canonical.empty()) raiseNotFloat(text);
    // Beyond the extended range the text is no number at all; beyond the double range it is a
    // number that overflows when stored.
    if (std::isinf(strtold_l(canonical.c_str(), nullptr, cLocale()))) raiseNotFloat(text);
    const double value = strtod_l(canonical.c_str(), nullptr, cLocale());
    if (std::isinf(value)) raiseOverflow();
    return value;
}

std::int32_t strToInt(const std::string& text) {
    std::size_t i = skipSpaces(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t digitsBegin = i;
    i = skipDigits(text, i);
    // Trailing spaces are refused here, unlike in strToFloat.
    if (i == digitsBegin || i != text.size()) raiseNotInteger(text);
    // 2147483648, the magnitude of the lowest int32 value, which only a negative text may reach.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (std::size_t k = digitsBegin; k < i; ++k) {
        magnitude = magnitude * 10 + (text[k] - '0');
        // Testing after each digit keeps magnitude small enough that the next multiplication
        // cannot overflow 64 bits, however long the text is.
        if (magnitude > kLimit) raiseNotInteger(text);
    }
    if (!negative && magnitude == kLimit) raiseNotInteger(text);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::string floatToStr(double value) {
    constexpr int kSignificantDigits = 15;
    // Fixed notation while the decimal exponent lies in this range, scientific outside it.
    constexpr int kMinFixedExponent = -5;
    constexpr int kMaxFixedExponent = kSignificantDigits - 1;

    // Negative zero also compares equal, so it does not print as "-0".
    if (value == 0) return "0";
    char buffer[64];
    // Rounding happens here, so the exponent read below already includes a carry such as 9.99...
    // becoming 1.00...e+01.
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, std::fabs(value));
    // buffer: d.dddddddddddddde[+-]xx
    std::string digits;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        // Skips the radix character, whatever the process locale makes it.
        if (isDigit(*p)) digits += *p;
    }
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = value < 0 ? "-" : "";
    const char sep = decimalSeparator();
    if (exponent >= kMinFixedExponent && exponent <= kMaxFixedExponent) {
        if (exponent < 0) {
            out += '0';
            out += sep;
            // 0.00012 has digits "12" and exponent -4, so three zeros follow the separator.
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const std::size_t intLength = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= intLength) {
                out += digits;
                // 1500 has digits "15" and exponent 3, so two zeros fill the four integer places.
                out.append(intLength - digits.size(), '0');
            } else {
                out += digits.substr(0, intLength);
                out += sep;
                out += digits.substr(intLength);
            }
        }
    } else {
        out += digits[0];
        if (digits.size() > 1) {
            out += sep;
            out += digits.substr(1);
        }
        out += 'E';
        out += std::to_string(exponent);
    }
    return out;
}

std::string intToStr(std::int32_t value) {
    return std::to_string(value);
}

std::string upperCase(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        // Multi-byte UTF-8 characters pass through whole, as none of their bytes lies in this
        // range.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

}  // namespace zentorak
