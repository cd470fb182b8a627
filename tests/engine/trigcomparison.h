#pragma once
// One argument through the language's trigonometric functions (the quick way where it answers)
// and through the extended path alone, in both angle units: what the tests, the fuzz target and
// the differential run (bench/diff_fastfunctions) compare.

#include <bit>
#include <cstdint>

#include "engine/language.h"

namespace zentorak::testing {

struct TrigComparison {
    const char* function;
    bool radian;
    double x;
    double got;  // the language's result
    Fault gotFault;
    double expected;  // the extended path's
    Fault expectedFault;
    bool quick;  // whether the quick way answered

    // The same double (any NaN counts as the same) and the same fault.
    bool same() const {
        const bool sameValue =
            std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(expected) ||
            (got != got && expected != expected);
        return sameValue && gotFault == expectedFault;
    }
};

// Calls visit(const TrigComparison&) for sin, cos, tg and ctg of x, in radians and in degrees.
template <class Visit>
void compareTrigonometry(double x, Visit&& visit) {
    struct Function {
        const char* name;
        EvaluateOne language;
        bool (*quick)(double, double&);
        double (*extendedPath)(extended, Fault&);
    };
    static constexpr Function kFunctions[] = {
        {"sin", ops::sine, fasttrig::quickSine, ops::sineExtended},
        {"cos", ops::cosine, fasttrig::quickCosine, ops::cosineExtended},
        {"tg", ops::tangent, fasttrig::quickTangent, ops::tangentExtended},
        {"ctg", ops::cotangent, fasttrig::quickCotangent, ops::cotangentExtended},
    };
    for (bool radian : {true, false}) {
        Fault angleFault = Fault::None;
        const extended a = ops::angle(radian, x, angleFault);
        for (const Function& f : kFunctions) {
            TrigComparison c{f.name, radian, x, 0, Fault::None, 0, angleFault, false};
            c.got = f.language(radian, 0, x, c.gotFault);
            c.expected = f.extendedPath(a, c.expectedFault);
            double unused;
            c.quick = f.quick(static_cast<double>(a), unused);
            visit(c);
        }
    }
}

}  // namespace zentorak::testing
