#include "analysis/taskrun.h"

#include <flint/flint.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <thread>
#include <vector>

namespace zentorak {
namespace {

// The tasks of one run: the next index to hand out, and each task's error.
class TaskQueue {
  public:
    TaskQueue(std::size_t count, const std::function<void(std::size_t)>& task)
        : task_(task), errors_(count) {}

    // Runs tasks until none is left, or until the next one comes after a task that failed: its
    // outcome could not count, as the earlier error is the one raised.
    void work() {
        for (;;) {
            const std::size_t index = next_.fetch_add(1);
            if (index >= errors_.size() || index > firstFailed_.load()) return;
            try {
                task_(index);
            } catch (...) {
                errors_[index] = std::current_exception();
                lowerFirstFailed(index);
            }
        }
    }

    // Only once every worker has stopped.
    void raiseEarliest() const {
        for (const std::exception_ptr& error : errors_) {
            if (error) std::rethrow_exception(error);
        }
    }

  private:
    void lowerFirstFailed(std::size_t index) {
        std::size_t seen = firstFailed_.load();
        while (index < seen && !firstFailed_.compare_exchange_weak(seen, index)) {
        }
    }

    const std::function<void(std::size_t)>& task_;
    std::vector<std::exception_ptr> errors_;  // each written by the task's own thread
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> firstFailed_{std::numeric_limits<std::size_t>::max()};
};

// A worker's end: the tasks evaluate with Arb, whose caches (constants, tables) belong to the
// thread and would be lost with it.
void workThenFreeCaches(TaskQueue& queue) {
    queue.work();
    flint_cleanup();
}

}  // namespace

void runTasks(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task) {
    if (threads <= 1 || count <= 1) {
        for (std::size_t index = 0; index < count; ++index)
            task(index);
        return;
    }
    TaskQueue queue(count, task);
    {
        std::vector<std::jthread> workers;
        const std::size_t wanted = std::min<std::size_t>(threads, count) - 1;
        workers.reserve(wanted);
        for (std::size_t i = 0; i < wanted; ++i) {
            try {
                workers.emplace_back(workThenFreeCaches, std::ref(queue));
            } catch (const std::exception&) {
                break;
            }
        }
        queue.work();
    }  // the workers join here
    queue.raiseEarliest();
}

}  // namespace zentorak
