#pragma once
// Sampling one formula line on several threads. The line's nodes are placed in one run before
// the first sample; workers evaluate consecutive chunks of the grid and write each chunk's points
// into their nodes. The calling thread takes the chunks back in sample order and does what the
// one-thread run does per sample besides writing the node (the bar step, the value range,
// linking the node in), and evaluates chunks itself while the next one in order is not ready, so
// that a run of N threads is N - 1 workers and the caller. So the points, the error that ends the
// run (the first failing sample's, with its message), the bar's steps and the memory per sample
// are those of sampleLineCompiled; each thread's working buffers take a fixed amount besides.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "sampling/samplerun.h"

namespace zentorak {

struct ParallelPlan {
    unsigned threads = 1;             // worker threads; 1 runs on the calling thread alone
    std::size_t chunkSamples = 8192;  // samples a worker evaluates at a time
};

// The worker count: ZENTORAK_THREADS when it holds a whole number from 1 to kMaxThreads, else
// the hardware's core count (1 when the system does not tell). Any other value is ignored with a
// message on the standard error stream, once per process.
unsigned samplingThreadCount();
inline constexpr unsigned kMaxThreads = 256;

// Starting a worker costs more than it saves below this many samples (bench_sampling
// BM_LineThreads): a run has at most one worker per this many samples.
inline constexpr std::int64_t kMinimumSamplesPerWorker = 16384;
inline constexpr std::size_t kLargestChunk = 8192;

// The plan of a run of count samples on up to threads workers. The chunks are at most
// count / (16 * workers) samples, so that each thread's buffers (a chunk of 16 bytes a sample)
// take at most a byte a sample in all.
ParallelPlan parallelPlanFor(std::int64_t count, unsigned threads);

// sampleLineCompiled, bit for bit, error for error and step for step, spread over plan.threads
// workers. Falls back to the calling thread when plan.threads is 1 or when no thread can be
// started.
std::unique_ptr<lista> sampleLineParallel(const std::string& line, bool radian,
                                          const SampleGrid& grid, ProgressBar& bar,
                                          PlotState& state, bool startsRange,
                                          const ParallelPlan& plan);

}  // namespace zentorak
