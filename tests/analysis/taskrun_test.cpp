// The analysis on several threads: the task runner's order of errors, and the same analysis,
// error or cancellation whatever the thread count.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/analysisjson.h"
#include "analysis/taskrun.h"

namespace zentorak {
namespace {

TEST(TaskRun, RunsEveryTaskOnce) {
    for (const std::size_t count : {0u, 1u, 2u, 7u, 100u}) {
        for (const unsigned threads : {1u, 2u, 3u, 8u}) {
            std::vector<std::atomic<int>> runs(count);
            runTasks(count, threads, [&](std::size_t i) { ++runs[i]; });
            for (std::size_t i = 0; i < count; ++i)
                EXPECT_EQ(runs[i].load(), 1) << i << " of " << count << ", " << threads;
        }
    }
}

TEST(TaskRun, OneThreadRunsInOrderOnTheCallingThread) {
    std::vector<std::size_t> order;
    const std::thread::id caller = std::this_thread::get_id();
    runTasks(4, 1, [&](std::size_t i) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        order.push_back(i);
    });
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3}));
}

std::string errorOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// Task 1 fails first; task 0 fails only after it: task 0's error is the one raised, as it would
// be on one thread.
TEST(TaskRun, TheEarliestTasksErrorWinsWhateverFailedFirst) {
    for (const unsigned threads : {1u, 2u, 4u}) {
        std::atomic<bool> laterFailed = false;
        const std::string error = errorOf([&] {
            runTasks(50, threads, [&](std::size_t i) {
                if (i == 0) {
                    // On one thread task 1 never starts first: give up waiting after a while.
                    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                    while (threads > 1 && !laterFailed && std::chrono::steady_clock::now() < until)
                        std::this_thread::yield();
                    throw std::runtime_error("task 0");
                }
                if (i == 1) {
                    laterFailed = true;
                    throw std::runtime_error("task 1");
                }
            });
        });
        EXPECT_EQ(error, "task 0") << threads << " threads";
    }
}

// Once a task has failed, the tasks after it are not started: only the few taken before the
// failure was seen run (here a millisecond each), not the thousands after.
TEST(TaskRun, NoTaskStartsAfterAFailure) {
    constexpr std::size_t kTasks = 2000;
    for (const unsigned threads : {1u, 2u, 4u}) {
        std::atomic<bool> failed = false;
        std::atomic<std::size_t> ran = 0;
        const std::string error = errorOf([&] {
            runTasks(kTasks, threads, [&](std::size_t i) {
                if (i == 1) {
                    failed = true;
                    throw std::runtime_error("task 1");
                }
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                while (i > 1 && !failed && std::chrono::steady_clock::now() < until)
                    std::this_thread::yield();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                ++ran;
            });
        });
        EXPECT_EQ(error, "task 1");
        EXPECT_LT(ran.load(), kTasks / 2) << threads << " threads";
    }
}

// ZENTORAK_THREADS for one scope.
class ThreadCount {
  public:
    explicit ThreadCount(unsigned threads) {
        if (const char* old = std::getenv("ZENTORAK_THREADS")) old_ = old;
        setenv("ZENTORAK_THREADS", std::to_string(threads).c_str(), 1);
    }
    ~ThreadCount() {
        if (old_)
            setenv("ZENTORAK_THREADS", old_->c_str(), 1);
        else
            unsetenv("ZENTORAK_THREADS");
    }
    ThreadCount(const ThreadCount&) = delete;
    ThreadCount& operator=(const ThreadCount&) = delete;

  private:
    std::optional<std::string> old_;
};

// The whole analysis as JSON (every double to the last bit), or the error it raised.
std::string outcomeOf(const std::vector<AnalysisLine>& lines, double from, double to,
                      const AnalysisLimits& limits = {}, bool radian = true) {
    try {
        return analysisJson(analyse(lines, from, to, radian, limits));
    } catch (const AnalysisCancelled&) {
        return "cancelled";
    } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
    }
}

struct LineSet {
    std::vector<AnalysisLine> lines;
    double from;
    double to;
    bool radian = true;
};

TEST(AnalysisOnThreads, SameOutcomeAsOnOneThread) {
    const std::vector<LineSet> sets = {
        {{{1, "x^3-3*x"}, {2, "sin(x)"}, {4, "x^2"}, {5, "1/x"}, {6, "abs(x^2-4)"}}, -3, 3},
        // Three lines through one point: crossings that sort as equal keep their pair order.
        {{{1, "x"}, {2, "0-x"}, {3, "x^3"}, {4, "sqrt(x)"}}, -2, 2},
        {{{1, "tg(x)"}, {2, "ln(x)"}, {3, "sg(x)"}}, -3, 3},
        {{{1, "sin(x)*cos(x)/(1+x^2)"},
          {2, "x^2-3*x+1"},
          {3, "sqrt(abs(x))*ln(abs(x)+1)"},
          {4, "(x+1)*(x-1)*(x+2)*(x-2)/10"}},
         -100,
         100,
         false},
        // A line that is no formula, in the middle.
        {{{1, "x"}, {2, "2*-3"}, {3, "x^2"}}, -1, 1},
    };
    for (const LineSet& set : sets) {
        std::string one;
        {
            const ThreadCount threads(1);
            one = outcomeOf(set.lines, set.from, set.to, {}, set.radian);
        }
        for (const unsigned n : {2u, 3u, 8u}) {
            const ThreadCount threads(n);
            EXPECT_EQ(outcomeOf(set.lines, set.from, set.to, {}, set.radian), one)
                << n << " threads, first line " << set.lines[0].text;
        }
    }
}

// Crossings at one point keep the order of their pairs (line 1 with 2, 1 with 3, 2 with 3),
// as on one thread.
TEST(AnalysisOnThreads, CrossingsAtOnePointInPairOrder) {
    for (const unsigned n : {1u, 2u, 4u}) {
        const ThreadCount threads(n);
        const Analysis a = analyse({{1, "x"}, {2, "0-x"}, {3, "x^3"}}, -2, 2, true);
        std::vector<std::pair<int, int>> atZero;
        for (const Intersection& i : a.intersections) {
            if (i.lo == 0 && i.hi == 0) atZero.emplace_back(i.firstLine, i.secondLine);
        }
        EXPECT_EQ(atZero, (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {2, 3}}))
            << n << " threads";
    }
}

// Cancelled before it starts, or by another thread while the workers run: cancelled either way,
// and the call returns.
TEST(AnalysisOnThreads, CancellingWindsEveryWorkerDown) {
    const std::vector<AnalysisLine> lines = {
        {1, "sin(20*x)"}, {2, "cos(30*x)"}, {3, "sin(x)*x"}, {4, "tg(x)"}, {5, "x*cos(10*x)"}};
    for (const unsigned n : {1u, 2u, 4u}) {
        const ThreadCount threads(n);
        std::atomic<bool> cancel = true;
        AnalysisLimits limits;
        limits.cancel = &cancel;
        EXPECT_EQ(outcomeOf(lines, -100, 100, limits), "cancelled") << n << " threads";

        cancel = false;
        std::jthread canceller([&cancel] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            cancel = true;
        });
        EXPECT_EQ(outcomeOf(lines, -100, 100, limits), "cancelled") << n << " threads";
    }
}

}  // namespace
}  // namespace zentorak
