/*
 * Picks round axis ticks, with steps of 1, 2 or 5 times a power of ten, and formats their labels.
 * niceTicks stores the step, the first multiple and the count; value and text then compute a tick
 * from its index, and text rounds to the step's own last digit. An unusable range or a negative
 * label count returns the default NiceTicks.
 */
#include "ui/niceaxis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/numtext.h"

namespace zentorak {

namespace {

// The program's number texts are fixed-point for decimal exponents in this range.
constexpr int kMinFixedExponent = -5;
constexpr int kMaxFixedExponent = 14;

// printf's digits with the program's decimal separator.
std::string withSeparator(std::string text) {
    std::replace(text.begin(), text.end(), '.', decimalSeparator());
    return text;
}

// printf's scientific form: "d.ddde-30".
std::string scientific(double v, int fractionDigits) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*e", fractionDigits, v);
    return buffer;
}

int exponentOf(const std::string& scientificText) {
    // atoi takes the sign and drops leading zeros, so e+05 gives 5.
    return std::atoi(scientificText.c_str() + scientificText.find('e') + 1);
}

}  // namespace

NiceTicks niceTicks(double lo, double hi, std::int32_t labelCount, std::int64_t maxCount) {
    NiceTicks ticks;
    if (labelCount < 0) return ticks;
    // Widened first, because the difference of two doubles can overflow a double.
    const extended range = extended{hi} - lo;
    const std::int64_t wanted =
        std::clamp<std::int64_t>(labelCount, 0, std::max<std::int64_t>(maxCount, 1));
    const extended raw = divide(range, static_cast<extended>(wanted));  // 0 labels: as plain labels
    if (!(raw > 0) || !std::isfinite(raw)) return ticks;

    int exponent = static_cast<int>(std::floor(std::log10(raw)));
    extended power = std::pow(10.0L, static_cast<extended>(exponent));
    const extended mantissa = raw / power;
    // The round step nearest the raw spacing (on a ratio scale).
    extended nice = 10;
    // For 0 to 10 and 4 labels, raw is 2.5: the step becomes 2 and the ticks from 0 to 10 number
    // six.
    if (mantissa < 1.5L)
        nice = 1;
    else if (mantissa < 3.5L)
        nice = 2;
    else if (mantissa < 7.5L)
        nice = 5;
    // Ten is carried into the exponent so that lastDigit fits the step: raw 0.8 gives step 1 and
    // lastDigit 0, not -1.
    if (nice == 10) {
        nice = 1;
        ++exponent;
        power *= 10;
    }
    ticks.step = nice * power;
    ticks.lastDigit = exponent;
    ticks.firstMultiple = std::ceil(lo / ticks.step);
    const extended lastMultiple = std::floor(hi / ticks.step);
    // With no multiple in the range, such as 0.1 to 0.9 at step 1, ceil gives 1, floor gives 0 and
    // the count is 0.
    ticks.count = std::max<std::int64_t>(
        0, static_cast<std::int64_t>(lastMultiple - ticks.firstMultiple) + 1);
    return ticks;
}

double NiceTicks::value(std::int64_t i) const {
    // Multiplying the index, not adding steps up, keeps rounding errors from accumulating.
    return static_cast<double>((firstMultiple + static_cast<extended>(i)) * step);
}

std::string NiceTicks::text(std::int64_t i) const {
    return roundedText(value(i), lastDigit);
}

std::string roundedText(double value, int lastDigit) {
    const extended place = std::pow(10.0L, static_cast<extended>(lastDigit));
    const extended rounded = std::nearbyint(value / place) * place;
    if (rounded != 0) {
        int exponent = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
        if (exponent < kMinFixedExponent || exponent > kMaxFixedExponent) {
            // 1.234e20 with lastDigit 18 keeps 20 - 18 = 2 fraction digits and ends as 1.23E20.
            std::string text = scientific(value, std::max(0, exponent - lastDigit));
            // Rounding can carry into the next power of ten (9.96 -> "1.00e+01"): one digit less.
            const int shown = exponentOf(text);
            if (shown != exponent) text = scientific(value, std::max(0, shown - lastDigit));
            const std::size_t e = text.find('e');
            return withSeparator(text.substr(0, e)) + "E" + std::to_string(exponentOf(text));
        }
    } else {
        value = 0;  // no "-0.00"
    }
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::max(0, -lastDigit), value);
    return withSeparator(buffer);
}

}  // namespace zentorak
