#include "runtime/memory.h"

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace zentorak {
namespace {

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
    return kMemoryUnknown;
}

std::uint64_t readNumber(const std::string& path) {
    std::ifstream in(path);
    std::uint64_t value = 0;
    if (in >> value) return value;
    return kMemoryUnknown;  // missing, or "max"
}

// Where one cgroup version keeps a group's memory limit and usage.
struct CgroupFiles {
    const char* mount;  // under the file system root
    const char* limit;
    const char* usage;
};
constexpr CgroupFiles kCgroupV2[] = {
    {"/sys/fs/cgroup", "memory.max", "memory.current"},
    {"/sys/fs/cgroup/unified", "memory.max", "memory.current"},  // beside v1 (hybrid)
};
constexpr CgroupFiles kCgroupV1 = {"/sys/fs/cgroup/memory", "memory.limit_in_bytes",
                                   "memory.usage_in_bytes"};

std::uint64_t roomInGroup(const std::string& dir, const CgroupFiles& files) {
    const std::uint64_t limit = readNumber(dir + "/" + files.limit);
    const std::uint64_t used = readNumber(dir + "/" + files.usage);
    if (limit == kMemoryUnknown || used == kMemoryUnknown) return kMemoryUnknown;
    return limit > used ? limit - used : 0;
}

// The room in the process's own group, and in the group at the top of the mount: inside a
// container the mount often shows the container's own group at the top, and the path that
// /proc/self/cgroup names (the host's) does not exist under it.
std::uint64_t roomUnder(const std::string& root, const CgroupFiles& files,
                        const std::string& groupPath) {
    const std::string mount = root + files.mount;
    return std::min(roomInGroup(mount + groupPath, files), roomInGroup(mount, files));
}

// True when the comma-separated list names the memory controller.
bool namesMemory(const std::string& controllers) {
    std::istringstream list(controllers);
    std::string controller;
    while (std::getline(list, controller, ',')) {
        if (controller == "memory") return true;
    }
    return false;
}

std::uint64_t rlimitRoom(int resource, std::uint64_t inUse) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kMemoryUnknown;
    const auto cap = static_cast<std::uint64_t>(limit.rlim_cur);
    if (inUse == kMemoryUnknown) return cap;
    return cap > inUse ? cap - inUse : 0;
}

}  // namespace

std::uint64_t cgroupRoomBytes(const std::string& root) {
    std::ifstream in(root + "/proc/self/cgroup");
    std::string line;
    std::uint64_t room = kMemoryUnknown;
    // Each line is "<id>:<controllers>:<path>"; v2 has the id 0 and no controllers.
    while (std::getline(in, line)) {
        const std::size_t first = line.find(':');
        const std::size_t second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string id = line.substr(0, first);
        const std::string controllers = line.substr(first + 1, second - first - 1);
        std::string path = line.substr(second + 1);
        if (path == "/") path.clear();
        if (id == "0" && controllers.empty()) {
            for (const CgroupFiles& files : kCgroupV2)
                room = std::min(room, roomUnder(root, files, path));
        } else if (namesMemory(controllers)) {
            room = std::min(room, roomUnder(root, kCgroupV1, path));
        }
    }
    return room;
}

std::uint64_t availableMemoryBytes() {
    return std::min({procKiBField("/proc/meminfo", "MemAvailable:"), cgroupRoomBytes(""),
                     rlimitRoom(RLIMIT_AS, procKiBField("/proc/self/status", "VmSize:")),
                     rlimitRoom(RLIMIT_DATA, procKiBField("/proc/self/status", "VmData:"))});
}

}  // namespace zentorak
