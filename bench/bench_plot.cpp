// A whole "Ok", headless: sampling every formula and rendering the plot at 800 x 600.
#include <benchmark/benchmark.h>

#include "qtbenchmain.h"

#include "headlessplot.h"

namespace {

void BM_OkRunAndRender(benchmark::State& state, const char* memo, int samples) {
    // One bitmap serves all passes.
    QImage bitmap;
    for (auto _ : state) {
        zentorak::bench::plotHeadless(memo, samples, bitmap);
        benchmark::DoNotOptimize(bitmap.constBits());
    }
    // Counts samples once per pass, whatever the number of formulas: four_formulas_1M adds
    // 1,000,000 items, not 4,000,000.
    state.SetItemsProcessed(state.iterations() * samples);
}
BENCHMARK_CAPTURE(BM_OkRunAndRender, default_run_one_formula, "x", 10'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_OkRunAndRender, four_formulas_1M, zentorak::bench::kFourFormulas, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

// The plot's labels need a GUI application for their font, so the library's own BENCHMARK_MAIN
// would not do.
int main(int argc, char** argv) {
    return runBenchmarksWithGui(argc, argv);
}
