// A whole sampling run with a main window without a window, and the point list on its own:
// time, and the memory that a run needs per sample.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <new>
#include <string>

#include "fakeform.h"
#include "sampling/listau.h"
#include "sampling/parallelrun.h"
#include "sampling/samplerun.h"

// Heap accounting: every allocation of the process passes here, so the peak of live bytes
// during a run, over what was live when it started, is the heap the run needs.
namespace {
std::size_t liveHeapBytes = 0;
std::size_t peakHeapBytes = 0;
}  // namespace

void* operator new(std::size_t size) {
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) throw std::bad_alloc();
    liveHeapBytes += malloc_usable_size(memory);
    if (liveHeapBytes > peakHeapBytes) peakHeapBytes = liveHeapBytes;
    return memory;
}
void operator delete(void* memory) noexcept {
    if (memory == nullptr) return;
    liveHeapBytes -= malloc_usable_size(memory);
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    operator delete(memory);
}
// The lists' largest blocks are huge-page aligned. The allocator maps more address space than
// that asks for, to align it, but only the bytes asked for are ever touched: count those.
void* operator new(std::size_t size, std::align_val_t alignment) {
    void* memory = std::aligned_alloc(static_cast<std::size_t>(alignment), size);
    if (memory == nullptr) throw std::bad_alloc();
    liveHeapBytes += size;
    if (liveHeapBytes > peakHeapBytes) peakHeapBytes = liveHeapBytes;
    return memory;
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return operator new(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* memory, std::size_t size, std::align_val_t) noexcept {
    if (memory == nullptr) return;
    liveHeapBytes -= size;
    std::free(memory);
}

namespace {

// Resident set in KiB from /proc/self/status ("VmRSS" now, "VmHWM" its peak); 0 where unknown.
std::int64_t statusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    std::int64_t value = 0;
    while (status >> name) {
        if (name == field + ":") {
            status >> value;
            return value;
        }
    }
    return 0;
}

// Starts a new peak of the resident set at its current size; false where the kernel refuses.
bool resetResidentPeak() {
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    return static_cast<bool>(clearRefs.flush());
}

// Whether a measured call starts on pages that the allocator kept from the call before (warm), or
// on fresh pages that the system must first map in, as the program's first run does (cold).
enum class Pages : std::int64_t { Warm = 0, Cold = 1 };
constexpr auto kWarm = static_cast<std::int64_t>(Pages::Warm);
constexpr auto kCold = static_cast<std::int64_t>(Pages::Cold);

// The heap and resident peaks of a call, in bytes over the state before it; the largest over
// all calls measured. The resident figure means something only for cold calls.
struct MemoryPeak {
    std::size_t heapBytes = 0;
    std::int64_t residentBytes = 0;

    template <class Work>
    void measure(benchmark::State& state, Pages pages, Work work) {
        if (pages == Pages::Cold) {
            state.PauseTiming();
            malloc_trim(0);  // hands the free pages back to the system
            state.ResumeTiming();
        }
        const std::size_t heapAtStart = liveHeapBytes;
        peakHeapBytes = liveHeapBytes;
        const bool residentKnown = resetResidentPeak();
        const std::int64_t residentAtStart = statusKiB("VmRSS");
        work();
        heapBytes = std::max(heapBytes, peakHeapBytes - heapAtStart);
        if (residentKnown) {
            residentBytes =
                std::max(residentBytes, (statusKiB("VmHWM") - residentAtStart) * kBytesPerKiB);
        }
    }

  private:
    static constexpr std::int64_t kBytesPerKiB = 1024;
};

const char* const kFourFormulas = "X\nsin(X)*50\nX^2/100\nsqrt(abs(X))*10";

void reportPerSample(benchmark::State& state, const MemoryPeak& peak, double samples) {
    state.counters["heap_peak_B/sample"] = static_cast<double>(peak.heapBytes) / samples;
    state.counters["rss_peak_B/sample"] = static_cast<double>(peak.residentBytes) / samples;
    state.counters["samples"] = samples;
}

// One "Ok" press: range.0 samples of each formula line, the plot window closing at once;
// range.1 says warm or cold pages.
void BM_SamplingRun(benchmark::State& state, const char* memo) {
    zentorak::testing::FakeForm form;
    form.boxes[zentorak::Box::Edit4] = std::to_string(state.range(0));
    form.memo = memo;
    zentorak::PlotState plot;
    const auto lines = zentorak::formulaLinesOf(memo).size();
    MemoryPeak peak;
    for (auto _ : state) {
        peak.measure(state, static_cast<Pages>(state.range(1)),
                     [&] { zentorak::runSampling(form, plot); });
    }
    reportPerSample(state, peak, static_cast<double>(state.range(0)) * static_cast<double>(lines));
}
BENCHMARK_CAPTURE(BM_SamplingRun, four_formulas, kFourFormulas)
    ->ArgsProduct({{10000, 1'000'000}, {kWarm, kCold}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SamplingRun, one_formula, "X")
    ->ArgsProduct({{1'000'000}, {kWarm, kCold}})
    ->Unit(benchmark::kMillisecond);

// One line of range.0 samples on range.1 worker threads (1: the calling thread alone), however
// few the samples: where the threads start to pay sets the run's threshold. Wall-clock time.
void BM_LineThreads(benchmark::State& state, const char* line) {
    const zentorak::SampleGrid grid{-100, 200.0 / static_cast<double>(state.range(0)),
                                    static_cast<std::int32_t>(state.range(0))};
    const zentorak::ParallelPlan plan{
        static_cast<unsigned>(state.range(1)),
        std::min<std::size_t>(zentorak::kLargestChunk,
                              static_cast<std::size_t>(state.range(0)) / 32)};
    zentorak::testing::TFakeBar bar;
    bar.setMax(std::numeric_limits<std::int32_t>::max());
    zentorak::PlotState plot;
    for (auto _ : state) {
        bar.setPosition(0);
        benchmark::DoNotOptimize(
            zentorak::sampleLineParallel(line, false, grid, bar, plot, true, plan));
    }
    state.counters["ns/sample"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_LineThreads, sin, "sin(X)*50")
    ->ArgsProduct({{8192, 16384, 32768, 65536, 1'000'000}, {1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_LineThreads, x, "X")
    ->ArgsProduct({{8192, 32768, 1'000'000}, {1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The point list alone: range.0 points appended and released; range.1 says warm or cold pages.
void BM_AppendPoints(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    MemoryPeak peak;
    for (auto _ : state) {
        peak.measure(state, static_cast<Pages>(state.range(1)), [&] {
            auto points = std::make_unique<zentorak::lista>();
            for (std::int32_t i = 0; i < count; ++i) {
                points->Add(zentorak::tpont{static_cast<double>(i), 0.0});
            }
            benchmark::DoNotOptimize(points->current);
        });
    }
    reportPerSample(state, peak, static_cast<double>(count));
}
BENCHMARK(BM_AppendPoints)
    ->ArgsProduct({{10000, 10'000'000}, {kWarm, kCold}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
