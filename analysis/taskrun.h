#pragma once
// Independent tasks spread over worker threads, with the outcome of running them one after
// another: the analysis of each formula line and of each pair of lines.

#include <cstddef>
#include <functional>

namespace zentorak {

// Runs task(0) ... task(count - 1), each once, on the calling thread and up to threads - 1
// workers, handed out in index order. When tasks raise, the error of the lowest index is raised
// again once every worker has stopped, whichever raised first in time; the tasks after it may
// not run at all. With threads <= 1 they run one after another on the calling thread and no
// thread is started; a worker the system refuses leaves its share to the others.
void runTasks(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task);

}  // namespace zentorak
