// The differential run of the quick functions: every argument through the language's
// functions that have a quick way (quick where provable, the library elsewhere), one sample at a
// time and as a block (sin and cos four at a time), and through the extended path alone: sin,
// cos, tg and ctg in radians and in degrees, then ln, ch, sh, th and cth; any difference in the
// stored double or in the fault is printed and counted. Not part of the tests: a billion
// comparisons take a long while.
//
//   diff_fastfunctions [--count N] [--threads T] [--seed S] [--evaluate-declined]
//
// Where no quick way answers, every way is the extended path by construction; such comparisons
// are counted but not evaluated (unless --evaluate-declined), since the library's own reduction of
// huge angles would take most of the time.
//
// The arguments, from a fixed pseudo-random sequence, in turn:
//   - magnitudes spread evenly over the binary exponents -40 to 27, any significand and sign
//     (the quick range in radians and, divided by 57, in degrees, and beyond it);
//   - any bit pattern of a double (mostly huge or tiny magnitudes, and a few NaNs and infinities);
//   - doubles within a few units in the last place of a multiple of pi/2 up to 2^20, where the
//     reduced angle is smallest and the error bounds are tightest;
//   - doubles spread evenly over [-32, 32], where the hyperbolic functions are commonly asked.
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "quickcomparison.h"

namespace {

using zentorak::extended;

struct SplitMix64 {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }
};

constexpr int kKinds = 4;  // the kinds of argument, in the order above
const char* const kKindNames[kKinds] = {"exponents -40 to 27", "any bit pattern",
                                        "next to multiples of pi/2", "evenly over [-32, 32]"};

double argument(std::uint64_t index, SplitMix64& random) {
    const std::uint64_t bits = random.next();
    switch (index % kKinds) {
        case 0: {
            const int exponent = static_cast<int>(random.next() % 68) - 40;
            const double significand = 1 + static_cast<double>(bits >> 12) * 0x1p-52;
            const double magnitude = std::ldexp(significand, exponent);
            return (bits & 1) != 0 ? -magnitude : magnitude;
        }
        case 1:
            return std::bit_cast<double>(bits);
        case 2: {
            const auto k = static_cast<std::int64_t>(bits % 667'544) - 333'772;
            double a = static_cast<double>(static_cast<extended>(k) * 1.5707963267948966192L);
            for (auto steps = random.next() % 9; steps > 0; --steps)
                a = std::nextafter(a, (bits & 2) != 0 ? HUGE_VAL : -HUGE_VAL);
            return a;
        }
        default:
            return static_cast<double>(static_cast<std::int64_t>(bits)) * 0x1p-58;
    }
}

struct Tally {
    std::uint64_t compared = 0;
    std::uint64_t quick = 0;
    std::uint64_t quickBlock = 0;  // sin and cos: the four-at-a-time way answered
    std::uint64_t evaluated = 0;   // the rest took the extended path by construction
    std::uint64_t differences = 0;
};
// The functions in the order of compareQuickFunctions: each trigonometric one in radians, then
// in degrees, then the others.
constexpr int kFunctions = 13;
const char* const kFunctionNames[kFunctions] = {
    "sin rad", "cos rad", "tg rad", "ctg rad", "sin deg", "cos deg", "tg deg",
    "ctg deg", "ln",      "ch",     "sh",      "th",      "cth"};

std::mutex printing;
std::atomic<std::uint64_t> differencesSoFar{0};

// tallies[f]: function f's comparisons for this kind of argument.
void compare(double x, zentorak::testing::Declined declined, std::array<Tally, kFunctions>& tallies) {
    int f = 0;
    zentorak::testing::compareQuickFunctions(x, [&](const zentorak::testing::QuickComparison& c) {
        Tally& tally = tallies[f++];
        ++tally.compared;
        tally.quick += c.quick;
        tally.quickBlock += c.quickBlock;
        tally.evaluated += c.evaluated;
        if (c.same()) return;
        ++tally.differences;
        ++differencesSoFar;
        const std::lock_guard lock(printing);
        std::printf("DIFFERENCE %s(%a)%s: %a (fault %d), in a block %a (fault %d), against %a "
                    "(fault %d)\n",
                    c.function, c.x, c.unit(), c.got, static_cast<int>(c.gotFault), c.gotBlock,
                    static_cast<int>(c.gotBlockFault), c.expected,
                    static_cast<int>(c.expectedFault));
    }, declined);
}

std::uint64_t numberAfter(int& i, int argc, char** argv) {
    if (i + 1 >= argc) {
        std::fprintf(stderr, "%s needs a value\n", argv[i]);
        std::exit(2);
    }
    char* end = nullptr;
    const double value = std::strtod(argv[++i], &end);
    if (*end != '\0' || !(value >= 0) || value > 1e19) {
        std::fprintf(stderr, "not a count: %s\n", argv[i]);
        std::exit(2);
    }
    return static_cast<std::uint64_t>(value);
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t count = 1'000'000;
    std::uint64_t threads = std::max(1u, std::thread::hardware_concurrency());
    std::uint64_t seed = 20;
    auto declined = zentorak::testing::Declined::Skipped;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--count") == 0) {
            count = numberAfter(i, argc, argv);
        } else if (std::strcmp(argv[i], "--threads") == 0) {
            threads = std::max<std::uint64_t>(1, numberAfter(i, argc, argv));
        } else if (std::strcmp(argv[i], "--seed") == 0) {
            seed = numberAfter(i, argc, argv);
        } else if (std::strcmp(argv[i], "--evaluate-declined") == 0) {
            declined = zentorak::testing::Declined::Evaluated;
        } else {
            std::fprintf(stderr,
                         "usage: %s [--count N] [--threads T] [--seed S] [--evaluate-declined]\n",
                         argv[0]);
            return 2;
        }
    }

    const auto start = std::chrono::steady_clock::now();
    // tallies[thread][kind][function]
    using Tallies = std::array<std::array<Tally, kFunctions>, kKinds>;
    std::vector<Tallies> tallies(threads);
    {
        std::vector<std::jthread> workers;
        for (std::uint64_t t = 0; t < threads; ++t) {
            workers.emplace_back([&, t] {
                // Each thread takes every threads-th argument, from its own stream.
                SplitMix64 random{seed * 0x100000001b3 + t};
                for (std::uint64_t i = t; i < count; i += threads) {
                    compare(argument(i, random), declined, tallies[t][i % kKinds]);
                    if (t == 0 && i % (threads << 22) == 0 && i > 0) {
                        const double seconds =
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                                .count();
                        std::fprintf(stderr,
                                     "%.4g arguments, %" PRIu64 " differences, %.3g per second\n",
                                     static_cast<double>(i), differencesSoFar.load(),
                                     static_cast<double>(i) / seconds);
                    }
                }
            });
        }
    }
    Tally total;
    std::array<Tally, kKinds> byKind{};
    std::array<Tally, kFunctions> byFunction{};
    const auto add = [](Tally& sum, const Tally& part) {
        sum.compared += part.compared;
        sum.quick += part.quick;
        sum.quickBlock += part.quickBlock;
        sum.evaluated += part.evaluated;
        sum.differences += part.differences;
    };
    for (const Tallies& kinds : tallies)
        for (int k = 0; k < kKinds; ++k)
            for (int f = 0; f < kFunctions; ++f) {
                add(total, kinds[k][f]);
                add(byKind[k], kinds[k][f]);
                add(byFunction[f], kinds[k][f]);
            }
    const auto fraction = [](const Tally& t, std::uint64_t Tally::*count = &Tally::quick) {
        return static_cast<double>(t.*count) /
               static_cast<double>(std::max<std::uint64_t>(1, t.compared));
    };
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("arguments %" PRIu64
                " (each through sin, cos, tg and ctg in radians and degrees, ln, ch, sh, th and"
                " cth: %" PRIu64 " comparisons)\n",
                count, total.compared);
    std::printf("evaluated %" PRIu64 " of them; the rest, where no quick way answers, are the"
                " extended path's by construction%s\n",
                total.evaluated,
                declined == zentorak::testing::Declined::Skipped
                    ? " and were skipped (--evaluate-declined evaluates them too)"
                    : "");
    std::printf("differences %" PRIu64 "\n", total.differences);
    std::printf("quick path %.4f of the comparisons\n", fraction(total));
    for (int k = 0; k < kKinds; ++k)
        std::printf("  %s: quick %.4f\n", kKindNames[k], fraction(byKind[k]));
    for (int f = 0; f < kFunctions; ++f) {
        // Only sin and cos (in both units) have the four-at-a-time way.
        const bool blockWay = f < 8 && f % 4 < 2;
        std::printf("  %s: quick %.4f, four at a time %s, differences %" PRIu64 "\n",
                    kFunctionNames[f], fraction(byFunction[f]),
                    blockWay ? std::to_string(fraction(byFunction[f], &Tally::quickBlock)).c_str()
                             : "(none)",
                    byFunction[f].differences);
    }
    std::printf("time %.1f s, %.3g arguments per second on %" PRIu64 " threads\n", seconds,
                static_cast<double>(count) / seconds, threads);
    return total.differences == 0 ? 0 : 1;
}
