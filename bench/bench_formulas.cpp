// Per-sample cost of evaluating a formula, side by side:
//   Compiled   - the formula scanned and converted once, evaluated in blocks (the sampling path);
//   Pipeline   - scan, convert and evaluate anew for every sample (the definition);
//   HandWritten- the same formula as C++ with the same extended-precision numerics (the limit);
//   MuParser   - muparser parse-once, plain double (today's peer), where the library is there.
// Angles in degrees, X over the default run's samples.
#include <benchmark/benchmark.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "engine/compiled.h"
#include "engine/eredu.h"
#include "engine/inftopos.h"
#include "engine/language.h"
#include "engine/scanner.h"

#ifdef ZENTORAK_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

using zentorak::EvaluateOne;
using zentorak::Fault;
namespace ops = zentorak::ops;

// Passed as the angle flag of every operation; false means degrees, which is why the muparser
// texts multiply by _pi/180 themselves.
constexpr bool kDegrees = false;
constexpr int kSamples = 10000;

struct Formula {
    const char* line;
    const char* muparser;  // the same formula in muparser's syntax
    // Faults go into f rather than stopping the calculation, so one variable can collect them over
    // a whole pass.
    double (*handWritten)(double x, Fault& f);
};

// The operation is a template argument, so the call target is fixed at compile time instead of
// being read from a pointer. Functions of one operand get 0 as their left one.
template <EvaluateOne op>
double op1(double r, Fault& f) {
    return op(kDegrees, 0, r, f);
}
template <EvaluateOne op>
double op2(double l, double r, Fault& f) {
    return op(kDegrees, l, r, f);
}

const Formula kFormulas[] = {
    {"x", "x", [](double x, Fault& f) { return op2<ops::times>(x, 1, f); }},
    {"sin(x)", "sin(x*_pi/180)", [](double x, Fault& f) { return op1<ops::sine>(x, f); }},
    {"x^2-3*x+1", "x^2-3*x+1",
     [](double x, Fault& f) {
         // Nested as the text groups, (x^2 - 3*x) + 1; another grouping could round differently.
         return op2<ops::plus>(
             op2<ops::minus>(op2<ops::toPower>(x, 2, f), op2<ops::times>(3, x, f), f), 1, f);
     }},
    {"sin(x)*cos(x)/(1+x^2)", "sin(x*_pi/180)*cos(x*_pi/180)/(1+x^2)",
     [](double x, Fault& f) {
         return op2<ops::over>(op2<ops::times>(op1<ops::sine>(x, f), op1<ops::cosine>(x, f), f),
                               op2<ops::plus>(1, op2<ops::toPower>(x, 2, f), f), f);
     }},
    {"sqrt(abs(x))*ln(abs(x)+1)", "sqrt(abs(x))*ln(abs(x)+1)",
     [](double x, Fault& f) {
         return op2<ops::times>(
             op1<ops::squareRoot>(op1<ops::absolute>(x, f), f),
             op1<ops::naturalLog>(op2<ops::plus>(op1<ops::absolute>(x, f), 1, f), f), f);
     }},
    {"(x+1)*(x-1)*(x+2)*(x-2)/10", "(x+1)*(x-1)*(x+2)*(x-2)/10",
     [](double x, Fault& f) {
         // Multiplies from left to right like the text. For x = 3: a = 4*2 = 8, b = 8*5 = 40, and
         // the result is 40*1/10 = 4.
         const double a = op2<ops::times>(op2<ops::plus>(x, 1, f), op2<ops::minus>(x, 1, f), f);
         const double b = op2<ops::times>(a, op2<ops::plus>(x, 2, f), f);
         return op2<ops::over>(op2<ops::times>(b, op2<ops::minus>(x, 2, f), f), 10, f);
     }},
    // The hyperbolic functions over [-10, 10]: the quick ch, and the quick th (sh and ch).
    {"ch(x/10)", "cosh(x/10)",
     [](double x, Fault& f) { return op1<ops::hypCosine>(op2<ops::over>(x, 10, f), f); }},
    {"th(x/10)", "tanh(x/10)",
     [](double x, Fault& f) { return op1<ops::hypTangent>(op2<ops::over>(x, 10, f), f); }},
};
// DenseRange includes both of its ends, so this is the last index, 7 for the eight rows, and
// follows the table when rows are added.
constexpr int kLastFormula = static_cast<int>(std::size(kFormulas)) - 1;

std::vector<double> defaultRunXs() {
    std::vector<double> xs;
    // 200 / 10,000 gives a step of 0.02. Each x is computed from its index in extended precision
    // and rounded to double once, so no error builds up along the run. As k starts at 1, the first
    // x is -99.98 and the last is 100.
    const zentorak::extended step = (100.0L - -100.0L) / kSamples;
    for (int k = 1; k <= kSamples; ++k)
        xs.push_back(static_cast<double>(k * step + -100.0L));
    return xs;
}

// Call after the timed loop, when iterations() is final. Counting 10,000 items a pass makes the
// rates of all variants comparable per sample.
void finish(benchmark::State& state, const Formula& formula) {
    state.SetLabel(formula.line);
    state.SetItemsProcessed(state.iterations() * kSamples);
}

void BM_Compiled(benchmark::State& state) {
    const Formula& formula = kFormulas[state.range(0)];
    const auto xs = defaultRunXs();
    std::vector<double> ys(xs.size());
    // Built before the loop, so scanning and converting stay out of the measured time.
    zentorak::CompiledFormula compiled(formula.line);
    for (auto _ : state) {
        benchmark::DoNotOptimize(compiled.evaluateBlock(xs.data(), ys.data(), xs.size(), kDegrees));
        // Makes the compiler treat ys as read, so the stores into it cannot be dropped.
        benchmark::ClobberMemory();
    }
    finish(state, formula);
}

void BM_Pipeline(benchmark::State& state) {
    const Formula& formula = kFormulas[state.range(0)];
    const auto xs = defaultRunXs();
    zentorak::Sor infix, postfix;
    for (auto _ : state) {
        for (double x : xs) {
            // Here x enters at the scan, so nothing can be carried over from one sample to the
            // next except the two lists, emptied each time.
            zentorak::scanFormula(formula.line, x, infix);
            zentorak::toPostfix(infix, postfix);
            benchmark::DoNotOptimize(zentorak::evaluate(kDegrees, postfix));
            infix.Clear();
            postfix.Clear();
        }
    }
    finish(state, formula);
}

void BM_HandWritten(benchmark::State& state) {
    const Formula& formula = kFormulas[state.range(0)];
    const auto xs = defaultRunXs();
    std::vector<double> ys(xs.size());
    for (auto _ : state) {
        // Starts anew with each pass, so a fault met in one pass does not carry into the next.
        Fault fault = Fault::None;
        for (std::size_t i = 0; i < xs.size(); ++i)
            ys[i] = formula.handWritten(xs[i], fault);
        benchmark::DoNotOptimize(fault);
        benchmark::ClobberMemory();
    }
    finish(state, formula);
}

#ifdef ZENTORAK_HAVE_MUPARSER
void BM_MuParser(benchmark::State& state) {
    const Formula& formula = kFormulas[state.range(0)];
    const auto xs = defaultRunXs();
    std::vector<double> ys(xs.size());
    double x = 0;
    mu::Parser parser;
    // The parser keeps the address of x, not its value: assigning x in the loop is all that Eval()
    // needs, and x must outlive the parser's use.
    parser.DefineVar("x", &x);
    parser.SetExpr(formula.muparser);
    for (auto _ : state) {
        for (std::size_t i = 0; i < xs.size(); ++i) {
            x = xs[i];
            // The first Eval() also parses the text; later ones reuse the parsed form.
            ys[i] = parser.Eval();
        }
        benchmark::ClobberMemory();
    }
    finish(state, formula);
}
BENCHMARK(BM_MuParser)->DenseRange(0, kLastFormula);
#endif

// One function alone, over the default run's X (x/10 for the hyperbolic ones, |x| + 1 for ln):
// the language's evaluation (quick where provable) against the extended path alone, which is
// what it cost before the quick way.
template <class Evaluate>
void functionOverRun(benchmark::State& state, Evaluate evaluate, double scale, double shift) {
    // The inputs are prepared before timing starts. A shift other than 0 takes |x| + shift and
    // ignores scale: with shift 1, x = -50 becomes 51, which keeps ln in its domain. Otherwise
    // scale 0.1 turns -50 into -5.
    auto xs = defaultRunXs();
    for (double& x : xs)
        x = shift != 0 ? std::fabs(x) + shift : x * scale;
    for (auto _ : state) {
        Fault fault = Fault::None;
        double sum = 0;
        for (double x : xs)
            sum += evaluate(x, fault);
        // The sum makes every result count, so no call can be optimised away.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}
// The lambda fixes the angle flag and the unused left operand, leaving the (x, fault) form that
// functionOverRun calls.
void BM_Function(benchmark::State& state, EvaluateOne language, double scale, double shift) {
    functionOverRun(
        state, [&](double x, Fault& f) { return language(kDegrees, 0, x, f); }, scale, shift);
}
void BM_ExtendedPath(benchmark::State& state, double (*extendedPath)(double, Fault&), double scale,
                     double shift) {
    functionOverRun(state, extendedPath, scale, shift);
}
// The extended sine takes an angle already converted, so ops::angle runs inside the timed call and
// its cost is included.
void BM_TrigExtendedPath(benchmark::State& state,
                         double (*extendedPath)(zentorak::extended, Fault&)) {
    functionOverRun(
        state, [&](double x, Fault& f) { return extendedPath(ops::angle(kDegrees, x, f), f); }, 1,
        0);
}
// Each function is registered twice under the same capture name with the same inputs, so the two
// figures can be compared directly; change scale or shift in both lines together.
BENCHMARK_CAPTURE(BM_Function, sin, ops::sine, 1, 0);
BENCHMARK_CAPTURE(BM_TrigExtendedPath, sin, ops::sineExtended);
BENCHMARK_CAPTURE(BM_Function, ln, ops::naturalLog, 1, 1);
BENCHMARK_CAPTURE(BM_ExtendedPath, ln, ops::naturalLogExtended, 1, 1);
BENCHMARK_CAPTURE(BM_Function, ch, ops::hypCosine, 0.1, 0);
BENCHMARK_CAPTURE(BM_ExtendedPath, ch, ops::hypCosineExtended, 0.1, 0);
BENCHMARK_CAPTURE(BM_Function, sh, ops::hypSine, 0.1, 0);
BENCHMARK_CAPTURE(BM_ExtendedPath, sh, ops::hypSineExtended, 0.1, 0);
BENCHMARK_CAPTURE(BM_Function, th, ops::hypTangent, 0.1, 0);
BENCHMARK_CAPTURE(BM_ExtendedPath, th, ops::hypTangentExtended, 0.1, 0);
BENCHMARK_CAPTURE(BM_Function, cth, ops::hypCotangent, 0.1, 0);
BENCHMARK_CAPTURE(BM_ExtendedPath, cth, ops::hypCotangentExtended, 0.1, 0);

BENCHMARK(BM_Compiled)->DenseRange(0, kLastFormula);
BENCHMARK(BM_HandWritten)->DenseRange(0, kLastFormula);
BENCHMARK(BM_Pipeline)->DenseRange(0, kLastFormula);

}  // namespace

BENCHMARK_MAIN();
