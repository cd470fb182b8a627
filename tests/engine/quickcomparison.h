#pragma once
// One argument through the language's functions that have a quick way (the quick way where it
// answers) and through the extended path alone, the trigonometric functions in both angle units:
// what the tests, the fuzz target and the differential run (bench/diff_fastfunctions) compare.

#include <bit>
#include <cstdint>

#include "engine/blocktrig.h"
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
    // The language's block evaluation of the same argument, and whether its four-at-a-time way
    // answered (sin and cos).
    double gotBlock = 0;
    Fault gotBlockFault = Fault::None;
    bool quickBlock = false;
    // False where no quick way answered and the caller asked to skip such arguments: then every
    // way is the extended path by construction, and nothing was evaluated.
    bool evaluated = true;

    // The same double (any NaN counts as the same) and the same fault, one sample at a time and
    // in a block.
    bool same() const {
        return sameAsExpected(got, gotFault) && sameAsExpected(gotBlock, gotBlockFault);
    }
    bool sameAsExpected(double value, Fault fault) const {
        const bool sameValue =
            std::bit_cast<std::uint64_t>(value) == std::bit_cast<std::uint64_t>(expected) ||
            (value != value && expected != expected);
        return sameValue && fault == expectedFault;
    }
    const char* unit() const { return !angle ? "" : radian ? " radian" : " degrees"; }
};

// The language table's block evaluation of the function whose one-sample evaluation is one, at
// x alone.
inline double blockOf(EvaluateOne one, bool radian, double x, Fault& fault) {
    for (const LanguageEntry& entry : kLanguage) {
        if (entry.evaluation.one != one) continue;
        double out = 0;
        entry.evaluation.block(radian, &x, &x, &out, &fault, 1);
        return out;
    }
    return one(radian, 0, x, fault);
}

// Whether arguments that no quick way answers for are evaluated all the same (their results are
// the extended path's by construction, but the faults of the way there are compared too) or
// skipped, as the long differential run does, where they cost most of the time.
enum class Declined { Evaluated, Skipped };

// Calls visit(const QuickComparison&) for sin, cos, tg and ctg of x, in radians and in degrees.
template <class Visit>
void compareTrigonometry(double x, Visit&& visit, Declined declined = Declined::Evaluated) {
    struct Function {
        const char* name;
        EvaluateOne language;
        bool (*quick)(double, double&);
        double (*extendedPath)(extended, Fault&);
        int blockWay;  // 0: none, 1: sine, 2: cosine four at a time
    };
    static constexpr Function kFunctions[] = {
        {"sin", ops::sine, fasttrig::quickSine, ops::sineExtended, 1},
        {"cos", ops::cosine, fasttrig::quickCosine, ops::cosineExtended, 2},
        {"tg", ops::tangent, fasttrig::quickTangent, ops::tangentExtended, 0},
        {"ctg", ops::cotangent, fasttrig::quickCotangent, ops::cotangentExtended, 0},
    };
    for (bool radian : {true, false}) {
        Fault angleFault = Fault::None;
        const extended a = ops::angle(radian, x, angleFault);
        for (const Function& f : kFunctions) {
            QuickComparison c{f.name, true, radian, x, 0, Fault::None, 0, angleFault, false};
            double unused;
            c.quick = f.quick(static_cast<double>(a), unused);
            c.quickBlock =
                f.blockWay != 0 && blocktrig::quickSamples(f.blockWay == 2, radian, &x, 1) == 1;
            if (declined == Declined::Skipped && !c.quick && !c.quickBlock) {
                c.evaluated = false;
                c.expectedFault = Fault::None;
                visit(c);
                continue;
            }
            c.got = f.language(radian, 0, x, c.gotFault);
            c.expected = f.extendedPath(a, c.expectedFault);
            c.gotBlock = blockOf(f.language, radian, x, c.gotBlockFault);
            visit(c);
        }
    }
}

// Calls visit(const QuickComparison&) for ln, ch, sh, th and cth of x. ln's faults for x <= 0
// come before either way; the extended path is compared from there on.
template <class Visit>
void compareLogAndHyperbolic(double x, Visit&& visit, Declined declined = Declined::Evaluated) {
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
        const bool logDomain = f.language != ops::naturalLog || x > 0 || x != x;
        double unused;
        c.quick = logDomain && f.quick(x, unused);
        if (declined == Declined::Skipped && !c.quick) {
            c.evaluated = false;
            visit(c);
            continue;
        }
        c.got = f.language(true, 0, x, c.gotFault);
        c.gotBlock = blockOf(f.language, true, x, c.gotBlockFault);
        c.expected = logDomain ? f.extendedPath(x, c.expectedFault)
                               : ops::naturalLog(true, 0, x, c.expectedFault);
        visit(c);
    }
}

// Both of the above.
template <class Visit>
void compareQuickFunctions(double x, Visit&& visit, Declined declined = Declined::Evaluated) {
    compareTrigonometry(x, visit, declined);
    compareLogAndHyperbolic(x, visit, declined);
}

}  // namespace zentorak::testing
