// Cost of one sample through the per-sample pipeline: scan, convert, evaluate.
#include <benchmark/benchmark.h>

#include "engine/eredu.h"
#include "engine/inftopos.h"
#include "engine/scanner.h"

namespace {

const char* const kFormulas[] = {
    "x",
    "sin(x)*cos(x)/(1+x^2)",
    "sqrt(abs(x))*ln(abs(x)+1)",
};

void BM_PipelinePerSample(benchmark::State& state) {
    const std::string line = kFormulas[state.range(0)];
    state.SetLabel(line);
    zentorak::Sor infix, postfix;
    double x = -100;
    for (auto _ : state) {
        // Scanning takes x itself, so each new x needs the whole pipeline again.
        zentorak::scanFormula(line, x, infix);
        zentorak::toPostfix(infix, postfix);
        benchmark::DoNotOptimize(zentorak::evaluate(false, postfix));
        // Both lists are reused, so they are emptied before the next scan fills them.
        infix.Clear();
        postfix.Clear();
        x += 0.02;
        // Keeps every scanned x within [-100, 100], however many iterations run.
        if (x > 100) x = -100;
    }
}
BENCHMARK(BM_PipelinePerSample)->DenseRange(0, 2);

}  // namespace

BENCHMARK_MAIN();
