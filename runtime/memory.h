#pragma once
// How much more memory this process can have. On Linux an allocation rarely fails: the kernel
// kills the process when it runs out instead. So a run that is about to keep many points asks
// first, and reports "Out of memory" while it still can.

#include <cstdint>
#include <limits>
#include <string>

namespace zentorak {

// What the look-ups answer when they know no limit.
inline constexpr std::uint64_t kMemoryUnknown = std::numeric_limits<std::uint64_t>::max();

// The bytes this process can still allocate and touch: the smallest of the memory the system
// has available (MemAvailable), the room left under this process's cgroup limits, and the room
// left under its address-space and data-segment limits. kMemoryUnknown where none is known.
std::uint64_t availableMemoryBytes();

// The room left under the memory limits of this process's cgroups (v2, and v1's memory
// controller), limit minus usage, for its own group and for the top group of each mount;
// kMemoryUnknown where none can be read. The files are read below root: /proc/self/cgroup and
// /sys/fs/cgroup. The running program passes "".
std::uint64_t cgroupRoomBytes(const std::string& root);

}  // namespace zentorak
