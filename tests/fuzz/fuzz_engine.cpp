// Fuzz target for the expression engine: arbitrary bytes as a formula line, through the
// per-sample pipeline and the compiled formula, at a few X values, in both angle units and with
// both decimal separators. Only a value or one of the engine's own errors may come out, and both
// paths must agree to the bit. The input's bytes, read as doubles, and the formula's values go
// through the functions with a quick way too (the trigonometric ones, ln and the hyperbolic
// ones), quick way against extended path.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/compiled.h"
#include "pipeline.h"
#include "quickcomparison.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"

namespace {

using namespace zentorak;

using testing::evaluated;
using testing::Outcome;

// Only the engine's own errors may come out; anything else escapes and is reported as a crash.
template <class Fn>
Outcome outcomeOf(Fn fn) {
    return testing::outcomeOf<Error>(fn);
}

constexpr double kXs[] = {0.0, 1.0, -1.0, 90.0, 180.0, -99.98, 1e-300, 1e300, -7.5};

std::string describe(const Outcome& outcome) {
    if (!outcome.error.empty()) return "error \"" + outcome.error + "\"";
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (bits %016llx)", std::bit_cast<double>(outcome.bits),
                  static_cast<unsigned long long>(outcome.bits));
    return text;
}

// The line with every byte outside printable ASCII written as \xNN.
std::string printable(const std::string& line) {
    std::string out;
    for (unsigned char c : line) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", c);
            out += escape;
        }
    }
    return out;
}

// Says which two paths disagreed, on what, with both results, then stops the fuzzer, which
// saves the input and prints the stack.
[[noreturn]] void disagree(const char* got, const char* expected, const std::string& line, double x,
                           bool radian, const Outcome& gotOutcome, const Outcome& expectedOutcome) {
    std::fprintf(stderr,
                 "fuzz_engine: %s and %s disagree\n  line: \"%s\"\n  x = %.17g, %s, separator "
                 "'%c'\n  %s: %s\n  %s: %s\n",
                 got, expected, printable(line).c_str(), x, radian ? "radians" : "degrees",
                 decimalSeparator(), got, describe(gotOutcome).c_str(), expected,
                 describe(expectedOutcome).c_str());
    std::abort();
}

constexpr const char* kPipeline = "the per-sample pipeline";
constexpr const char* kSingle = "the compiled formula's evaluate";
constexpr const char* kBlock = "the compiled formula's evaluateBlock";

// The functions with a quick way (the trigonometric ones in both angle units) of x as the
// language computes them (the quick way where it answers) and by the extended path alone: the
// same double and fault.
void compareQuickFunctions(double x) {
    testing::compareQuickFunctions(x, [](const testing::QuickComparison& c) {
        if (c.same()) return;
        std::fprintf(stderr,
                     "fuzz_engine: the quick %s and the extended path disagree\n  x = %a%s\n"
                     "  quick: %a (fault %d)\n  extended: %a (fault %d)\n",
                     c.function, c.x, c.unit(), c.got, static_cast<int>(c.gotFault), c.expected,
                     static_cast<int>(c.expectedFault));
        std::abort();
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t flags = data[0];
    const bool radian = (flags & 1) != 0;
    setDecimalSeparator((flags & 2) != 0 ? ',' : '.');
    const std::string line(reinterpret_cast<const char*>(data + 1), size - 1);

    CompiledFormula compiled(line);
    double xs[std::size(kXs)];
    std::memcpy(xs, kXs, sizeof kXs);
    double ys[std::size(kXs)];
    const std::size_t done = compiled.evaluateBlock(xs, ys, std::size(kXs), radian);

    for (std::size_t k = 0; k < std::size(kXs); ++k) {
        const Outcome expected = outcomeOf([&] { return evaluated(line, kXs[k], radian); });
        const Outcome single = outcomeOf([&] { return compiled.evaluate(kXs[k], radian); });
        if (!(single == expected))
            disagree(kSingle, kPipeline, line, kXs[k], radian, single, expected);
        // The block's samples before its first failure hold values; the failure is its error.
        const Outcome block = k < done    ? Outcome{std::bit_cast<std::uint64_t>(ys[k]), ""}
                              : k == done ? outcomeOf([&]() -> double { compiled.raiseFailure(); })
                                          : expected;
        if (!(block == expected))
            disagree(kBlock, kPipeline, line, kXs[k], radian, block, expected);
    }
    // Every 8 bytes as a double as they stand (mostly far outside the quick range), and their
    // bits as a significand and a binary exponent from -40 to 23, where the quick ways answer.
    for (std::size_t offset = 1; offset + sizeof(double) <= size; offset += sizeof(double)) {
        std::uint64_t bits;
        std::memcpy(&bits, data + offset, sizeof bits);
        compareQuickFunctions(std::bit_cast<double>(bits));
        const double significand = 1 + static_cast<double>(bits >> 12) * 0x1p-52;
        const double moderate = std::ldexp(significand, static_cast<int>(bits % 64) - 40);
        compareQuickFunctions((bits & 0x800) != 0 ? -moderate : moderate);
    }
    for (std::size_t k = 0; k < done; ++k)
        compareQuickFunctions(ys[k]);
    return 0;
}
