#include "sampling/parallelrun.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "sampling/samplechunk.h"

namespace zentorak {
namespace {

// One place of the ring: how a chunk's evaluation ended.
struct ChunkSlot {
    ChunkOutcome outcome;
    std::int64_t chunk = -1;  // the chunk whose results it holds, once ready
    bool ready = false;
};

// The chunks of one run, handed to the workers in order and taken back in order. Chunk c uses
// slot c mod slotCount, so a worker may run at most slotCount chunks ahead of the taker. One lock
// guards it all: a chunk takes thousands of samples, so the lock is taken a few times per
// millisecond at most.
class ChunkRing {
  public:
    ChunkRing(std::size_t slotCount, std::int64_t chunkCount)
        : slots_(slotCount), chunkCount_(chunkCount) {}

    // A worker's next chunk and its slot, once the slot is free; nothing when every chunk has
    // been handed out or the run stops.
    std::optional<std::int64_t> claim() {
        std::unique_lock lock(mutex_);
        if (stopped_ || next_ == chunkCount_) return std::nullopt;
        const std::int64_t chunk = next_++;
        changed_.wait(lock, [&] { return stopped_ || chunk - taken_ < slotCount(); });
        if (stopped_) return std::nullopt;
        return chunk;
    }
    // The next chunk when its slot is free at once; nothing otherwise. The taker helps with
    // this: it must never wait for a slot that only it can free.
    std::optional<std::int64_t> tryClaim() {
        const std::lock_guard lock(mutex_);
        if (stopped_ || next_ == chunkCount_ || next_ - taken_ >= slotCount()) return std::nullopt;
        return next_++;
    }
    ChunkSlot& slotOf(std::int64_t chunk) {
        return slots_[static_cast<std::size_t>(chunk % slotCount())];
    }
    void publish(std::int64_t chunk) {
        {
            const std::lock_guard lock(mutex_);
            ChunkSlot& slot = slotOf(chunk);
            slot.chunk = chunk;
            slot.ready = true;
        }
        changed_.notify_all();
    }

    // The taker's side: whether the chunk is ready; waits for it, in order; frees its slot once
    // kept.
    bool isReady(std::int64_t chunk) {
        const std::lock_guard lock(mutex_);
        const ChunkSlot& slot = slotOf(chunk);
        return slot.ready && slot.chunk == chunk;
    }
    ChunkSlot& await(std::int64_t chunk) {
        std::unique_lock lock(mutex_);
        ChunkSlot& slot = slotOf(chunk);
        changed_.wait(lock, [&] { return slot.ready && slot.chunk == chunk; });
        return slot;
    }
    void release(ChunkSlot& slot) {
        {
            const std::lock_guard lock(mutex_);
            slot.ready = false;
            ++taken_;
        }
        changed_.notify_all();
    }

    // Ends the run early: waiting workers return, running ones finish their chunk and stop.
    void stop() {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
    }

  private:
    std::int64_t slotCount() const { return static_cast<std::int64_t>(slots_.size()); }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<ChunkSlot> slots_;
    const std::int64_t chunkCount_;
    std::int64_t next_ = 0;   // the next chunk to hand out
    std::int64_t taken_ = 0;  // chunks kept and released by the taker
    bool stopped_ = false;
};

struct LineJob {
    const std::string& line;
    bool radian;
    const SampleGrid& grid;
    std::size_t chunkSamples;
    TLelem* nodes;  // the list's placed run: sample k's node is nodes[k - 1]

    std::int64_t firstSampleOf(std::int64_t chunk) const {
        return 1 + chunk * static_cast<std::int64_t>(chunkSamples);
    }
    std::size_t samplesIn(std::int64_t chunk) const {
        return static_cast<std::size_t>(std::min<std::int64_t>(
            static_cast<std::int64_t>(chunkSamples), grid.count - firstSampleOf(chunk) + 1));
    }
};

// What each evaluating thread keeps for itself: its copy of the line (a compiled formula keeps
// its working values) and a chunk's X values and results on their way into the nodes. Kept per
// thread, they stay in that core's cache; only the finished nodes cross to other cores.
struct Evaluator {
    std::optional<CompiledFormula> formula;
    std::vector<double> xs;
    std::vector<double> ys;
};

// Evaluates a claimed chunk, writes its good points into their placed nodes and publishes how
// it ended. Whatever the evaluation meets, even memory running out, goes into the chunk's
// outcome, to be raised by the taker if the run gets that far.
void evaluateClaimed(ChunkRing& ring, const LineJob& job, Evaluator& own, std::int64_t chunk) {
    ChunkSlot& slot = ring.slotOf(chunk);
    try {
        if (!own.formula) {
            own.formula.emplace(job.line);
            own.xs.resize(job.chunkSamples);
            own.ys.resize(job.chunkSamples);
        }
        const std::int64_t first = job.firstSampleOf(chunk);
        slot.outcome = evaluateChunk(*own.formula, job.grid, first, job.samplesIn(chunk),
                                     job.radian, own.xs.data(), own.ys.data());
        lista::writeNodes(job.nodes + (first - 1), own.xs.data(), own.ys.data(), slot.outcome.good);
    } catch (...) {
        slot.outcome = ChunkOutcome{0, std::current_exception()};
    }
    ring.publish(chunk);
}

// A worker evaluates chunks until none is left.
void work(ChunkRing& ring, const LineJob& job) {
    Evaluator own;
    while (const std::optional<std::int64_t> chunk = ring.claim())
        evaluateClaimed(ring, job, own, *chunk);
}

// The worker threads of one run; however the run ends, they are stopped and joined.
class Workers {
  public:
    explicit Workers(ChunkRing& ring) : ring_(ring) {}
    ~Workers() { ring_.stop(); }  // the threads join after this, as members are destroyed
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // Starts up to count workers; fewer when the system refuses a thread.
    void start(unsigned count, const LineJob& job) {
        for (unsigned i = 0; i < count; ++i) {
            try {
                threads_.emplace_back([this, &job] { work(ring_, job); });
            } catch (const std::system_error&) {
                break;
            }
        }
    }

  private:
    ChunkRing& ring_;
    std::vector<std::jthread> threads_;
};

std::optional<unsigned> threadsFromEnvironment() {
    const char* text = std::getenv("ZENTORAK_THREADS");
    if (text == nullptr) return std::nullopt;
    const std::string_view view(text);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (error == std::errc{} && end == view.data() + view.size() && value >= 1 &&
        value <= kMaxThreads) {
        return value;
    }
    static std::once_flag told;
    std::call_once(told, [&] {
        std::fprintf(stderr,
                     "zentorak: ZENTORAK_THREADS=\"%s\" nem 1 és %u közötti egész szám; "
                     "a processzormagok számát használom.\n",
                     text, kMaxThreads);
    });
    return std::nullopt;
}

}  // namespace

unsigned samplingThreadCount() {
    if (const std::optional<unsigned> threads = threadsFromEnvironment()) return *threads;
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
}

ParallelPlan parallelPlanFor(std::int64_t count, unsigned threads) {
    const std::int64_t workers =
        std::clamp<std::int64_t>(count / kMinimumSamplesPerWorker, 1, std::max(threads, 1u));
    const std::int64_t chunk = std::clamp<std::int64_t>(count / (16 * workers), 1,
                                                        static_cast<std::int64_t>(kLargestChunk));
    return {static_cast<unsigned>(workers), static_cast<std::size_t>(chunk)};
}

std::unique_ptr<lista> sampleLineParallel(const std::string& line, bool radian,
                                          const SampleGrid& grid, ProgressBar& bar,
                                          PlotState& state, bool startsRange,
                                          const ParallelPlan& plan) {
    if (plan.threads <= 1 || plan.chunkSamples == 0)
        return sampleLineCompiled(line, radian, grid, bar, state, startsRange);

    // Every node has its place from the start, so the threads write the nodes themselves and
    // the taker only links each chunk in. Where the run's nodes cannot be had in one piece, the
    // one-thread run meets the shortage exactly where it always does.
    auto points = std::make_unique<lista>();
    const auto count = static_cast<std::size_t>(std::max(grid.count, 0));
    points->expectPoints(count);
    TLelem* const nodes = points->placeRun(count);
    if (nodes == nullptr) return sampleLineCompiled(line, radian, grid, bar, state, startsRange);

    const LineJob job{line, radian, grid, plan.chunkSamples, nodes};
    const std::int64_t chunkSize = static_cast<std::int64_t>(plan.chunkSamples);
    const std::int64_t chunkCount = (std::int64_t{grid.count} + chunkSize - 1) / chunkSize;
    // Two slots an evaluating thread: one being filled while the other waits to be kept.
    ChunkRing ring(2 * std::size_t{plan.threads}, chunkCount);
    // The calling thread is one of plan.threads: it keeps the chunks in order and, while the next
    // one is not ready, evaluates chunks itself, so that the run takes no more threads than cores.
    Workers workers(ring);
    workers.start(plan.threads - 1, job);  // with none started, the caller evaluates every chunk

    Evaluator own;
    for (std::int64_t chunk = 0; chunk < chunkCount; ++chunk) {
        while (!ring.isReady(chunk)) {
            const std::optional<std::int64_t> claimed = ring.tryClaim();
            if (!claimed) break;
            evaluateClaimed(ring, job, own, *claimed);
        }
        ChunkSlot& slot = ring.await(chunk);
        keepWrittenChunk(slot.outcome, nodes + (job.firstSampleOf(chunk) - 1),
                         startsRange && chunk == 0, bar, state, *points);
        ring.release(slot);
    }
    return points;
}

}  // namespace zentorak
