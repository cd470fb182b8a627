// Sampling a line on several threads against one thread: the same points to the bit, the same
// error at the same sample, the same progress bar and the same value range, whatever the chunk
// size and the number of workers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <thread>

#include "lineoutcome.h"
#include "sampling/parallelrun.h"
#include "threadsvariable.h"

namespace zentorak {
namespace {

using testing::LineOutcome;
using testing::sampleWith;
using testing::ThreadsVariable;

LineOutcome oneThread(const std::string& line, bool radian, const SampleGrid& grid,
                      bool startsRange) {
    return sampleWith(&sampleLineCompiled, line, radian, grid, startsRange);
}

LineOutcome withPlan(const ParallelPlan& plan, const std::string& line, bool radian,
                     const SampleGrid& grid, bool startsRange) {
    return sampleWith(
        [&](const std::string& l, bool r, const SampleGrid& g, ProgressBar& bar, PlotState& state,
            bool starts) { return sampleLineParallel(l, r, g, bar, state, starts, plan); },
        line, radian, grid, startsRange);
}

// Small chunks, so that short runs still spread over many chunks and every worker.
ParallelPlan smallChunks(unsigned threads, std::size_t chunkSamples) {
    return ParallelPlan{threads, chunkSamples};
}

TEST(ParallelSampling, MatchesOneThread) {
    const char* const formulas[] = {
        "x",
        "sin(x)*cos(x)/(1+x^2)",
        "sqrt(abs(x))*ln(abs(x)+1)",
        "x^2-3*x+1",
        "ln(x)",
        "ln(40-x)",
        "ctg(x)",
        "ch(x*10)",
        "1/x",
        "(x+1",
        "x)",
        "",
        "2x",
        "5",
    };
    const SampleGrid grids[] = {
        {-100, 0.02, 10000},   // the default run
        {-1, 1, 2},            // fewer samples than workers
        {0.5, 0.1, 700},       // ends past 40
        {-2, 0.002, 2000},     // passes X = 0, where ctg and ln fail
        {1.7e308, 1e306, 20},  // X itself overflows at the tenth sample
    };
    const ParallelPlan plans[] = {smallChunks(2, 1), smallChunks(2, 97), smallChunks(3, 256),
                                  smallChunks(4, 1000)};
    for (const SampleGrid& grid : grids) {
        for (const char* line : formulas) {
            for (bool radian : {false, true}) {
                const LineOutcome expected = oneThread(line, radian, grid, true);
                for (const ParallelPlan& plan : plans) {
                    const LineOutcome got = withPlan(plan, line, radian, grid, true);
                    ASSERT_EQ(got, expected)
                        << line << " grid " << grid.xmin << " + k*" << grid.step
                        << ", k<=" << grid.count << (radian ? " radian" : " degrees") << ", "
                        << plan.threads << " threads, chunks of " << plan.chunkSamples << ": "
                        << got.error << " / " << expected.error << ", points " << got.bits.size()
                        << " / " << expected.bits.size();
                }
            }
        }
    }
}

// ln(40-x) fails first at X = 40 (sample 4000: a division by zero), and at every later sample
// with an invalid operation. With chunks of 1500, sample 4000 lies in the second half of the
// third chunk, and the chunks after it, evaluated by other workers, fail too; the first failing
// sample's error ends the run, after the bar has stepped over it.
TEST(ParallelSampling, TheFirstFailingSampleEndsTheRunWhereverItsChunkRuns) {
    const SampleGrid grid{0, 0.01, 10000};
    const LineOutcome expected = oneThread("ln(40-x)", false, grid, true);
    ASSERT_EQ(expected.barPosition, 7 + 4000);  // the bar starts at 7
    ASSERT_EQ(expected.error, oneThread("ln(0)", false, {0, 1, 1}, true).error);
    ASSERT_NE(expected.error, oneThread("ln(0-1)", false, {0, 1, 1}, true).error);
    for (unsigned threads : {2u, 3u, 8u}) {
        EXPECT_EQ(withPlan(smallChunks(threads, 1500), "ln(40-x)", false, grid, true), expected)
            << threads << " threads";
    }
}

TEST(ParallelSampling, ARunAboveTheThresholdMatchesOneThread) {
    const SampleGrid grid{-100, 0.0002, 1'000'000};
    const ParallelPlan plan = parallelPlanFor(grid.count, 2);
    for (const char* line : {"sin(x)*50", "ln(x+37.5)"}) {
        EXPECT_EQ(withPlan(plan, line, false, grid, true), oneThread(line, false, grid, true))
            << line;
    }
}

// Small runs stay on one thread; a larger one gets a worker per kMinimumSamplesPerWorker samples
// up to the thread count, and chunks small enough that the threads' buffers (a chunk of 16 bytes
// a sample each) take at most a byte a sample.
TEST(ParallelPlanning, SmallRunsStayOnOneThreadAndTheBuffersStaySmall) {
    const struct {
        std::int64_t count;
        unsigned threads;
        unsigned workers;
    } cases[] = {
        {1, 8, 1},
        {2 * kMinimumSamplesPerWorker - 1, 8, 1},
        {2 * kMinimumSamplesPerWorker, 8, 2},
        {1'000'000, 2, 2},
        {1'000'000, 256, 61},
        {2'147'483'647, 16, 16},
        {1'000'000, 1, 1},
    };
    for (const auto& c : cases) {
        const ParallelPlan plan = parallelPlanFor(c.count, c.threads);
        EXPECT_EQ(plan.threads, c.workers) << c.count << " samples, " << c.threads << " threads";
        EXPECT_GE(plan.chunkSamples, 1u);
        EXPECT_LE(plan.chunkSamples, kLargestChunk);
        if (plan.threads > 1) {
            EXPECT_LE(plan.threads * plan.chunkSamples * 16, c.count) << c.count;
        }
    }
}

TEST(SamplingThreads, TheVariableOverridesTheCoreCountWhenItIsAWholeNumberInRange) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const struct {
        const char* value;
        unsigned threads;
    } cases[] = {
        {nullptr, cores}, {"1", 1},      {"3", 3},      {"256", 256},  {"0", cores},
        {"257", cores},   {"-2", cores}, {"2x", cores}, {" 2", cores}, {"", cores},
    };
    for (const auto& c : cases) {
        const ThreadsVariable variable(c.value);
        EXPECT_EQ(samplingThreadCount(), c.threads) << (c.value ? c.value : "(unset)");
    }
}

// The whole run as the main window starts it, four lines of a million samples, with one thread
// and with four: the same curves, range and bar, and the same error where a line fails.
TEST(SamplingThreads, AWholeRunGivesTheSameCurvesAndErrorsWithOneThreadOrMany) {
    struct Outcome {
        std::vector<std::uint64_t> bits;
        std::string error;
        double ymin = 0, ymax = 0;
        std::int64_t barSteps = 0;
        bool operator==(const Outcome&) const = default;
    };
    auto run = [](const char* threads, const std::string& memo) {
        const ThreadsVariable variable(threads);
        testing::FakeForm form;
        form.memo = memo;
        form.boxes.at(Box::Edit4) = "1000000";
        PlotState state;
        Outcome out;
        try {
            std::unique_ptr<nagylista> curves = sampleBoxes(form, state);
            lista* points = nullptr;
            for (curves->First(); curves->current != nullptr; curves->Next()) {
                curves->Current(points);
                tpont p{};
                for (points->First(); points->current != nullptr; points->Next()) {
                    points->Current(p);
                    out.bits.push_back(std::bit_cast<std::uint64_t>(p.x));
                    out.bits.push_back(std::bit_cast<std::uint64_t>(p.y));
                }
            }
        } catch (const Error& e) {
            out.error = e.what();
            if (e.place()) out.error += " @ " + placeText(*e.place());
        }
        out.ymin = state.ymin;
        out.ymax = state.ymax;
        out.barSteps = form.bar.steps();
        return out;
    };
    for (const std::string memo :
         {"X\nsin(X)*50\nX^2/100\nsqrt(abs(X))*10", "X\nln(60-X)\nX^2/100"}) {
        const Outcome one = run("1", memo);
        EXPECT_EQ(run("4", memo), one) << memo;
        EXPECT_EQ(run(nullptr, memo), one) << memo;
    }
}

}  // namespace
}  // namespace zentorak
