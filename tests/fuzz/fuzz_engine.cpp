// Fuzz target for the expression engine: arbitrary bytes as a formula line, through the
// per-sample pipeline and the compiled formula, at a few X values, in both angle units and with
// both decimal separators. Only a value or one of the engine's own errors may come out, and both
// paths must agree to the bit.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/compiled.h"
#include "pipeline.h"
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
        if (!(single == expected)) std::abort();
        if (k < done) {
            if (std::bit_cast<std::uint64_t>(ys[k]) != expected.bits) std::abort();
        } else if (k == done) {
            const Outcome failure = outcomeOf([&]() -> double { compiled.raiseFailure(); });
            if (!(failure == expected)) std::abort();
        }
    }
    return 0;
}
