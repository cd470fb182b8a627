#pragma once
// Sampling one formula line on several threads. Workers evaluate consecutive chunks of the
// grid into a small ring of buffers; the calling thread takes the chunks back in sample order
// and does everything the one-thread run does per sample (the bar step, the value range, the
// point list). So the points, the error that ends the run (the first failing sample's, with its
// message), the bar's steps and the memory per sample are those of sampleLineCompiled, while
// the buffers in flight take a fixed amount whatever the sample count.

#include <cstddef>
#include <memory>
#include <string>

#include "sampling/samplerun.h"

namespace zentorak {

struct ParallelPlan {
    unsigned threads = 1;             // worker threads; 1 runs on the calling thread alone
    std::size_t chunkSamples = 8192;  // samples a worker evaluates at a time
    // Runs of fewer samples stay on the calling thread: starting workers costs more than they
    // save (bench_sampling BM_LineThreads).
    std::int64_t minimumSamples = 32768;
};

// The worker count: ZENTORAK_THREADS when it holds a whole number from 1 to kMaxThreads, else
// the hardware's core count (1 when the system does not tell). Any other value is ignored with a
// message on the standard error stream, once per process.
unsigned samplingThreadCount();
inline constexpr unsigned kMaxThreads = 256;

// The plan of an ordinary run: samplingThreadCount() threads with the default chunking.
ParallelPlan defaultParallelPlan();

// sampleLineCompiled, bit for bit, error for error and step for step, spread over plan.threads
// workers. Falls back to the calling thread when the run is small, when plan.threads is 1 or
// when no thread can be started.
std::unique_ptr<lista> sampleLineParallel(const std::string& line, bool radian,
                                          const SampleGrid& grid, ProgressBar& bar,
                                          PlotState& state, bool startsRange,
                                          const ParallelPlan& plan);

}  // namespace zentorak
