#include "view/niceaxis.h"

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
// How far (in steps) a bound may miss a multiple of the step and still be one.
constexpr extended kMultipleSlack = 1e-9L;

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
    return std::atoi(scientificText.c_str() + scientificText.find('e') + 1);
}

// The multiples of 10^exponent times nice that lie in [lo, hi].
NiceTicks withStep(double lo, double hi, extended nice, int exponent) {
    NiceTicks ticks;
    ticks.step = nice * std::pow(10.0L, static_cast<extended>(exponent));
    ticks.lastDigit = exponent;
    // A bound that is a multiple of the step up to rounding (5 / 0.2 = 25.000...01) counts as one.
    ticks.firstMultiple = std::ceil(lo / ticks.step - kMultipleSlack);
    const extended lastMultiple = std::floor(hi / ticks.step + kMultipleSlack);
    ticks.count = std::max<std::int64_t>(
        0, static_cast<std::int64_t>(lastMultiple - ticks.firstMultiple) + 1);
    return ticks;
}

// True when every two neighbouring drawn labels lie at least gap pixels apart. Labels stand in
// order along the axis (either way), so neighbours that keep apart keep every pair apart. Stops
// at the first pair that comes too close: a crowded spacing costs a few labels, not all.
bool spacedApart(const NiceTicks& ticks, std::int64_t gap, const LabelExtentOf& extentOf) {
    std::optional<LabelExtent> previous;
    for (std::int64_t i = 0; i < ticks.count; ++i) {
        const std::optional<LabelExtent> box = extentOf(ticks.value(i), ticks.text(i));
        if (!box) continue;
        if (previous && box->start < previous->end + gap && previous->start < box->end + gap)
            return false;
        previous = box;
    }
    return true;
}

}  // namespace

NiceTicks niceTicks(double lo, double hi, std::int32_t labelCount, std::int64_t maxCount) {
    NiceTicks ticks;
    if (labelCount < 0) return ticks;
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
    if (mantissa < 1.5L)
        nice = 1;
    else if (mantissa < 3.5L)
        nice = 2;
    else if (mantissa < 7.5L)
        nice = 5;
    if (nice == 10) {
        nice = 1;
        ++exponent;
    }
    return withStep(lo, hi, nice, exponent);
}

NiceTicks coarser(const NiceTicks& ticks, double lo, double hi) {
    const extended power = std::pow(10.0L, static_cast<extended>(ticks.lastDigit));
    const extended nice = std::nearbyint(ticks.step / power);
    if (nice < 2) return withStep(lo, hi, 2, ticks.lastDigit);
    if (nice < 5) return withStep(lo, hi, 5, ticks.lastDigit);
    return withStep(lo, hi, 1, ticks.lastDigit + 1);
}

NiceTicks spacedTicks(double lo, double hi, std::int32_t labelCount, std::int64_t maxCount,
                      std::int64_t gap, const LabelExtentOf& extentOf) {
    NiceTicks ticks = niceTicks(lo, hi, labelCount, maxCount);
    while (ticks.count > 1 && !spacedApart(ticks, gap, extentOf)) {
        const NiceTicks next = coarser(ticks, lo, hi);
        if (next.count == 0) {  // no rounder value in view: keep the first label of these
            ticks.count = 1;
            break;
        }
        ticks = next;
    }
    return ticks;
}

double NiceTicks::value(std::int64_t i) const {
    return static_cast<double>((firstMultiple + static_cast<extended>(i)) * step);
}

std::string NiceTicks::text(std::int64_t i) const {
    return roundedText(value(i), lastDigit);
}

std::string roundedText(double value, int lastDigit) {
    const extended place = std::pow(10.0L, static_cast<extended>(lastDigit));
    const extended rounded = std::nearbyint(value / place) * place;
    if (rounded != 0) {
        const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
        if (exponent < kMinFixedExponent || exponent > kMaxFixedExponent) {
            std::string text = scientific(value, std::max(0, exponent - lastDigit));
            // The exponent as printed counts (a carry or log10's rounding can move it by one):
            // the digits run from it down to 10^lastDigit.
            const int printed = exponentOf(text);
            if (printed != exponent) text = scientific(value, std::max(0, printed - lastDigit));
            const std::size_t e = text.find('e');
            return withSeparator(text.substr(0, e)) + "E" + std::to_string(exponentOf(text));
        }
    }
    // The rounded value: places above the units are zeros too ("1200"), and a value that rounds
    // to 0 shows no sign.
    const double shown = rounded == 0 ? 0.0 : static_cast<double>(rounded);
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::max(0, -lastDigit), shown);
    return withSeparator(buffer);
}

}  // namespace zentorak
