#include "view/pixellookup.h"

#include <bit>
#include <cmath>
#include <limits>

namespace zentorak {
namespace {

// The doubles from -infinity to +infinity in their order as integers, -0 just below +0: the
// cuts are found by searching those integers.
std::int64_t orderKey(double v) {
    const auto bits = std::bit_cast<std::int64_t>(v);
    return bits >= 0 ? bits : -(bits & std::numeric_limits<std::int64_t>::max()) - 1;
}

double fromOrderKey(std::int64_t key) {
    if (key >= 0) return std::bit_cast<double>(key);
    return -std::bit_cast<double>(-(key + 1));
}

// The least key in [lo, hi] where reached turns true, given that it holds at hi and never turns
// false again. The search gallops out from hint to bracket the turn, then halves the bracket,
// so a close hint costs a few tests and any hint at most some 130.
template <class Reached>
std::int64_t firstReached(std::int64_t lo, std::int64_t hi, std::int64_t hint, Reached reached) {
    std::int64_t above = std::clamp(hint, lo, hi);  // reached here
    std::int64_t below = above;                     // not reached here, or lo - 1
    std::uint64_t step = 1;
    if (reached(fromOrderKey(above))) {
        for (;;) {
            if (step > static_cast<std::uint64_t>(above) - static_cast<std::uint64_t>(lo)) {
                below = lo - 1;
                break;
            }
            const auto next = static_cast<std::int64_t>(static_cast<std::uint64_t>(above) - step);
            if (!reached(fromOrderKey(next))) {
                below = next;
                break;
            }
            above = next;
            step *= 2;
        }
    } else {
        for (;;) {
            if (step >= static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(below)) {
                above = hi;
                break;
            }
            const auto next = static_cast<std::int64_t>(static_cast<std::uint64_t>(below) + step);
            if (reached(fromOrderKey(next))) {
                above = next;
                break;
            }
            below = next;
            step *= 2;
        }
    }
    while (static_cast<std::uint64_t>(above) - static_cast<std::uint64_t>(below) > 1) {
        const auto middle = static_cast<std::int64_t>(
            static_cast<std::uint64_t>(below) +
            (static_cast<std::uint64_t>(above) - static_cast<std::uint64_t>(below)) / 2);
        if (reached(fromOrderKey(middle))) {
            above = middle;
        } else {
            below = middle;
        }
    }
    return above;
}

}  // namespace

template <class StepOf>
PixelLookup::Steps PixelLookup::cutAxis(std::int64_t count, StepOf stepOf) {
    const std::int64_t lo = orderKey(-HUGE_VAL);
    const std::int64_t hi = orderKey(HUGE_VAL);
    const auto startOf = [&](std::int64_t step, double hint) {
        return fromOrderKey(
            firstReached(lo, hi, orderKey(hint), [&](double v) { return stepOf(v) >= step; }));
    };
    Steps steps;
    steps.starts.resize(static_cast<std::size_t>(count) + 1);
    const double first = startOf(0, 0.0);
    const double end = startOf(count, first);
    steps.starts.front() = first;
    steps.starts.back() = end;
    // The cuts lie evenly spaced: the straight line through the outer two hints each inner one.
    const bool even = std::isfinite(first) && std::isfinite(end) && first < end;
    const extended spacing = even ? (extended{end} - first) / count : 0;
    for (std::int64_t i = 1; i < count; ++i) {
        const double hint = even ? static_cast<double>(first + spacing * i)
                                 : steps.starts[static_cast<std::size_t>(i) - 1];
        steps.starts[static_cast<std::size_t>(i)] = startOf(i, hint);
    }
    if (even) {
        steps.origin = first;
        steps.slope = static_cast<double>(1 / spacing);
    }
    return steps;
}

PixelLookup::PixelLookup(const PointMapping& mapping, std::int64_t width, std::int64_t height,
                         bool cut)
    : mapping_(mapping),
      width_(width),
      height_(height),
      cut_(cut && mapping.monotone() && width > 0 && height > 0) {
    if (!cut_) return;
    columns_ = cutAxis(width, [&](double x) { return mapping_.clampedColumn(x, width); });
    levels_ =
        cutAxis(height, [&](double y) { return height - 1 - mapping_.clampedRow(y, height); });
}

}  // namespace zentorak
