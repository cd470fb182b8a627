#pragma once
// How much more memory this process can have. On Linux an allocation rarely fails: the kernel
// kills the process when it runs out instead. So a run that is about to keep many points asks
// first, and reports "Out of memory" while it still can.

#include <cstdint>

namespace zentorak {

// The bytes this process can still allocate and touch: the smallest of the memory the system
// has available (MemAvailable), the room left under this process's cgroup limit, and the room
// left under its address-space and data-segment limits. UINT64_MAX where none of them is known.
std::uint64_t availableMemoryBytes();

}  // namespace zentorak
