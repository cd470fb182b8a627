#include "runtime/memory.h"

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace zentorak {
namespace {

constexpr std::uint64_t kUnknown = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kKiB = 1024;

// The value of "Key: <n> kB" in a /proc file, in bytes.
std::uint64_t procKiBField(const char* path, const std::string& key) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0) {
            std::istringstream fields(line.substr(key.size()));
            std::uint64_t kib = 0;
            if (fields >> kib) return kib * kKiB;
        }
    }
    return kUnknown;
}

std::uint64_t readNumber(const std::string& path) {
    std::ifstream in(path);
    std::uint64_t value = 0;
    if (in >> value) return value;
    return kUnknown;  // missing, or "max"
}

// The room under the cgroup (v2) memory limit of this process.
std::uint64_t cgroupRoom() {
    std::ifstream in("/proc/self/cgroup");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("0::", 0) != 0) continue;
        const std::string dir = "/sys/fs/cgroup" + line.substr(3);
        const std::uint64_t limit = readNumber(dir + "/memory.max");
        const std::uint64_t used = readNumber(dir + "/memory.current");
        if (limit == kUnknown || used == kUnknown) return kUnknown;
        return limit > used ? limit - used : 0;
    }
    return kUnknown;
}

std::uint64_t rlimitRoom(int resource, std::uint64_t inUse) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnknown;
    const auto cap = static_cast<std::uint64_t>(limit.rlim_cur);
    if (inUse == kUnknown) return cap;
    return cap > inUse ? cap - inUse : 0;
}

}  // namespace

std::uint64_t availableMemoryBytes() {
    return std::min({procKiBField("/proc/meminfo", "MemAvailable:"), cgroupRoom(),
                     rlimitRoom(RLIMIT_AS, procKiBField("/proc/self/status", "VmSize:")),
                     rlimitRoom(RLIMIT_DATA, procKiBField("/proc/self/status", "VmData:"))});
}

}  // namespace zentorak
