#pragma once
// ZENTORAK_THREADS set for the length of a test, or unset: the thread count that the sampling
// run and the renderer read.

#include <cstdlib>
#include <optional>
#include <string>

namespace zentorak::testing {

class ThreadsVariable {
  public:
    explicit ThreadsVariable(const char* value) {
        if (const char* old = std::getenv(kName)) old_ = old;
        if (value != nullptr) {
            setenv(kName, value, 1);
        } else {
            unsetenv(kName);
        }
    }
    ~ThreadsVariable() {
        if (old_) {
            setenv(kName, old_->c_str(), 1);
        } else {
            unsetenv(kName);
        }
    }
    ThreadsVariable(const ThreadsVariable&) = delete;
    ThreadsVariable& operator=(const ThreadsVariable&) = delete;

  private:
    static constexpr const char* kName = "ZENTORAK_THREADS";
    std::optional<std::string> old_;
};

}  // namespace zentorak::testing
