#pragma once
// Stopping a sampling run from another thread. The run asks its progress bar once per chunk of
// samples (ProgressBar::stopRequested) and, when asked to stop, ends with RunCancelled: no input
// is at fault, so the error carries no place and nobody shows it.

#include <atomic>
#include <exception>

namespace zentorak {

class RunCancelled : public std::exception {
  public:
    const char* what() const noexcept override { return "sampling run cancelled"; }
};

// Set once by the thread that wants the run to stop, read by the run's thread.
class CancelFlag {
  public:
    void cancel() { set_.store(true, std::memory_order_relaxed); }
    bool cancelled() const { return set_.load(std::memory_order_relaxed); }

  private:
    std::atomic<bool> set_{false};
};

}  // namespace zentorak
