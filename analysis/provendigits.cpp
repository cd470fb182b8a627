#include "analysis/provendigits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zentorak {

namespace {

constexpr int kMaxSignificant = 17;
constexpr int kMaxDecimals = 20;

std::string printed(const char* format, int digits, double x) {
    char buffer[400];  // "%.20f" of the largest double fits
    std::snprintf(buffer, sizeof buffer, format, digits, x);
    return buffer;
}

// "-0.000" and "0.000" are the same rounded number: the sign of a zero is dropped.
std::string withoutSignOfZero(std::string text) {
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string withoutTrailingZeros(std::string text) {
    if (text.find('.') == std::string::npos) return text;
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string shortest(double x) {
    for (int n = 1; n < kMaxSignificant; ++n) {
        const std::string text = printed("%.*g", n, x);
        if (std::strtod(text.c_str(), nullptr) == x) return text;
    }
    return printed("%.*g", kMaxSignificant, x);
}

}  // namespace

std::string provenDigits(double lo, double hi) {
    if (std::isnan(lo) || std::isnan(hi)) return "?";
    if (lo > hi) std::swap(lo, hi);
    if (lo == hi) return withoutSignOfZero(shortest(lo));
    // Rounding is monotone, so when both ends round to one text every number between them does.
    for (int n = kMaxSignificant; n >= 1; --n) {
        const std::string a = printed("%.*e", n - 1, lo);
        if (a == printed("%.*e", n - 1, hi)) return withoutSignOfZero(printed("%.*g", n, lo));
    }
    for (int d = kMaxDecimals; d >= 0; --d) {
        const std::string a = withoutSignOfZero(printed("%.*f", d, lo));
        if (a == withoutSignOfZero(printed("%.*f", d, hi))) return withoutTrailingZeros(a);
    }
    std::string text = "[";  // appended, not added: GCC 12 warns wrongly on "[" + std::string
    text.append(shortest(lo)).append("; ").append(shortest(hi)).append("]");
    return text;
}

}  // namespace zentorak
