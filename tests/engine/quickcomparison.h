#pragma once
// One argument through the language's functions that have a quick way (the quick way where it
// answers) and through the extended path alone, the trigonometric functions in both angle units:
// what the tests, the fuzz target and the differential run (bench/diff_fastfunctions) compare.

#include <bit>
#include <cstdint>

#include "engine/language.h"

namespace zentorak::testing {

struct QuickComparison {
    const char* function;
    bool angle;  // whether the function takes an angle, in the unit that radian tells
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
    const char* unit() const { return !angle ? "" : radian ? " radian" : " degrees"; }
};

// Calls visit(const QuickComparison&) for sin, cos, tg and ctg of x, in radians and in degrees.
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
            QuickComparison c{f.name, true, radian, x, 0, Fault::None, 0, angleFault, false};
            c.got = f.language(radian, 0, x, c.gotFault);
            c.expected = f.extendedPath(a, c.expectedFault);
            double unused;
            c.quick = f.quick(static_cast<double>(a), unused);
            visit(c);
        }
    }
}

// Calls visit(const QuickComparison&) for ln, ch, sh, th and cth of x. ln's faults for x <= 0
// come before either way; the extended path is compared from there on.
template <class Visit>
void compareLogAndHyperbolic(double x, Visit&& visit) {
    struct Function {
        const char* name;
        EvaluateOne language;
        bool (*quick)(double, double&);
        double (*extendedPath)(double, Fault&);
    };
    static constexpr Function kFunctions[] = {
        {"ln", ops::naturalLog, fastlogexp::quickLog, ops::naturalLogExtended},
        {"ch", ops::hypCosine, fastlogexp::quickHypCosine, ops::hypCosineExtended},
        {"sh", ops::hypSine, fastlogexp::quickHypSine, ops::hypSineExtended},
        {"th", ops::hypTangent, fastlogexp::quickHypTangent, ops::hypTangentExtended},
        {"cth", ops::hypCotangent, fastlogexp::quickHypCotangent, ops::hypCotangentExtended},
    };
    for (const Function& f : kFunctions) {
        QuickComparison c{f.name, false, true, x, 0, Fault::None, 0, Fault::None, false};
        c.got = f.language(true, 0, x, c.gotFault);
        const bool logDomain = f.language != ops::naturalLog || x > 0 || x != x;
        c.expected = logDomain ? f.extendedPath(x, c.expectedFault)
                               : ops::naturalLog(true, 0, x, c.expectedFault);
        double unused;
        c.quick = logDomain && f.quick(x, unused);
        visit(c);
    }
}

// Both of the above.
template <class Visit>
void compareQuickFunctions(double x, Visit&& visit) {
    compareTrigonometry(x, visit);
    compareLogAndHyperbolic(x, visit);
}

}  // namespace zentorak::testing
