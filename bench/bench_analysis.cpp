// The function analysis (zeros, extrema, inflections, poles, intervals, intersections), whole:
//   BenchmarkFormulas - the four formulas the plot benchmarks draw, over [-100, 100] in
//                       degrees, with the intersections of every pair (target: 50 ms);
//   Sin20x            - sin(20*x) in radians over [-100, 100]: 1,273 zeros, 1,274 extrema,
//                       1,273 inflection points (target: 0.25 s).
#include <benchmark/benchmark.h>

#include <vector>

#include "analysis/analysis.h"

namespace {

using zentorak::Analysis;
using zentorak::AnalysisLine;

void BenchmarkFormulas(benchmark::State& state) {
    const std::vector<AnalysisLine> lines = {{1, "sin(x)*cos(x)/(1+x^2)"},
                                             {2, "x^2-3*x+1"},
                                             {3, "sqrt(abs(x))*ln(abs(x)+1)"},
                                             {4, "(x+1)*(x-1)*(x+2)*(x-2)/10"}};
    for (auto _ : state) {
        Analysis a = zentorak::analyse(lines, -100, 100, false);
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BenchmarkFormulas)->Unit(benchmark::kMillisecond);

void Sin20x(benchmark::State& state) {
    std::size_t zeros = 0, extrema = 0, inflections = 0;
    for (auto _ : state) {
        Analysis a = zentorak::analyse({{1, "sin(20*x)"}}, -100, 100, true);
        zeros = a.formulas[0].zeros.size();
        extrema = a.formulas[0].extrema.size();
        inflections = a.formulas[0].inflections.size();
        benchmark::DoNotOptimize(a);
    }
    state.counters["zeros"] = static_cast<double>(zeros);
    state.counters["extrema"] = static_cast<double>(extrema);
    state.counters["inflections"] = static_cast<double>(inflections);
}
BENCHMARK(Sin20x)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
