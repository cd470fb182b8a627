// The plot renderer at 800 x 600: axes, labels and every sample of every curve as one pixel, or
// with consecutive samples joined by lines ("Connect points": target at most 2 x the dots), by
// the height of the jumps or proven from the curves' formulas.
// Headless (offscreen platform): the labels need a GUI application for their font.

#include <benchmark/benchmark.h>

#include "qtbenchmain.h"

#include <QImage>
#include <cmath>
#include <memory>

#include "sampling/nagylistau.h"
#include "sampling/plotstate.h"
#include "ui/plot/plotrender.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr double kX0 = -100;
constexpr double kX1 = 100;
constexpr int kLabelCount = 10;

// Curves that cover the plot from edge to edge: sin(k x / 10) for k = 1..count.
struct Plot {
    std::unique_ptr<zentorak::nagylista> curves = std::make_unique<zentorak::nagylista>();
    zentorak::PlotState state;
    QImage bitmap;

    Plot(int curveCount, int samples) {
        const double step = (kX1 - kX0) / samples;
        for (int k = 1; k <= curveCount; ++k) {
            auto* points = new zentorak::lista();
            for (int i = 1; i <= samples; ++i) {
                const double x = i * step + kX0;
                points->Add({x, std::sin(k * x / 10)});
            }
            curves->Add(points);
        }
        state.curves = curves.get();
        state.ymin = -1;
        state.ymax = 1;
        state.labelCount = kLabelCount;
    }
    // The curves' formulas, so that a joined render proves its joins.
    void giveFormulas() {
        for (std::int32_t k = 1; k <= state.curves->Count(); ++k)
            state.curveFormulas.push_back("sin(" + std::to_string(k) + "*x/10)");
        state.curveRadian = true;
    }
};

// range.2: 1 joins the samples by their jumps, 2 joins them where the formulas prove it.
void renderCurves(benchmark::State& s) {
    Plot plot(static_cast<int>(s.range(0)), static_cast<int>(s.range(1)));
    zentorak::RenderOptions options;
    options.connectPoints = s.range(2) != 0;
    if (s.range(2) == 2) plot.giveFormulas();
    for (auto _ : s) {
        // A blank bitmap each time, as a step or a resize draws, so that joined lines draw anew.
        plot.bitmap.fill(Qt::white);
        zentorak::renderPlot(plot.bitmap, kWidth, kHeight, kX0, kX1, plot.state, options);
        benchmark::DoNotOptimize(plot.bitmap.constBits());
    }
    s.SetItemsProcessed(s.iterations() * s.range(0) * s.range(1));
    const char* labels[] = {"curves x samples at 800x600, dots",
                            "curves x samples at 800x600, joined by jumps",
                            "curves x samples at 800x600, joined where proven"};
    s.SetLabel(labels[s.range(2)]);
}
// The dots of 4 x 25,000 to 4 x 250,000 samples set the least number of points a thread of the
// render takes (ui/plot/banddots.h): run with ZENTORAK_THREADS=1 and without.
BENCHMARK(renderCurves)
    ->Args({1, 10'000, 0})
    ->Args({4, 25'000, 0})
    ->Args({4, 50'000, 0})
    ->Args({4, 100'000, 0})
    ->Args({4, 250'000, 0})
    ->Args({4, 1'000'000, 0})
    ->Args({4, 1'000'000, 1})
    ->Args({4, 1'000'000, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarksWithGui(argc, argv);
}
