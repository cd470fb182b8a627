/*
 * Checks the memory figures against known situations: the running machine, control group limits,
 * and a lowered address space limit. The control group cases write a small file tree each and pass
 * its root to the function under test, so the machine's own groups play no part. The limit case
 * runs in a forked child, whose exit status carries the verdict back.
 */
#include "runtime/memory.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace zentorak {
namespace {

// Reads word by word, so the figure is the word right after the key, in KiB: 2048 there returns
// 2097152. Returns 0 when the file cannot be read or lacks the key.
std::uint64_t vmSizeBytes() {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == "VmSize:") {
            std::uint64_t kib = 0;
            in >> kib;
            return kib * 1024;
        }
    }
    return 0;
}

// A working Linux machine always tells MemAvailable, so the answer is a number, not unknown.
TEST(AvailableMemory, IsSomethingOnAWorkingMachine) {
    const std::uint64_t available = availableMemoryBytes();
    EXPECT_GT(available, 0u);
    EXPECT_NE(available, kMemoryUnknown);
}

// A file system root in a temporary folder holding the given files (path below root: content).
class FakeRoot {
  public:
    explicit FakeRoot(const std::map<std::string, std::string>& files) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zentorak-cgroup-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        for (const auto& [path, content] : files) {
            // Joined as strings because the keys start with a slash: the path operator would take
            // such a right side as absolute and drop the root.
            const std::filesystem::path file = root_ + path;
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << content;
        }
    }
    ~FakeRoot() { std::filesystem::remove_all(root_); }
    // The destructor deletes the folder, so a copy would remove it while the other object still
    // uses it.
    FakeRoot(const FakeRoot&) = delete;
    FakeRoot& operator=(const FakeRoot&) = delete;

    const std::string& path() const { return root_; }

  private:
    std::string root_;
};

TEST(CgroupRoom, ReadsTheProcesssOwnGroupInEitherVersion) {
    const std::string v1 = "/sys/fs/cgroup/memory";
    const std::string v2 = "/sys/fs/cgroup";
    struct Row {
        const char* what;
        std::map<std::string, std::string> files;
        // Limit minus usage, 1000 - 300 = 700 in the first row. Usage above the limit (6000 of
        // 5000) gives 0, not a wrapped unsigned difference; with two limits the smaller room
        // counts, here 2000 against 4000.
        std::uint64_t room;
    };
    const Row rows[] = {
        {"v2, own group",
         {{"/proc/self/cgroup", "0::/user/app\n"},
          {v2 + "/user/app/memory.max", "1000\n"},
          {v2 + "/user/app/memory.current", "300\n"}},
         700},
        {"v2, no limit of its own",
         {{"/proc/self/cgroup", "0::/app\n"},
          {v2 + "/app/memory.max", "max\n"},
          {v2 + "/app/memory.current", "300\n"}},
         kMemoryUnknown},
        {"v2 beside v1 (hybrid)",
         {{"/proc/self/cgroup", "1:cpu:/\n0::/app\n"},
          {v2 + "/unified/app/memory.max", "900\n"},
          {v2 + "/unified/app/memory.current", "100\n"}},
         800},
        {"v1, own group",
         {{"/proc/self/cgroup", "5:cpu,cpuacct:/x\n4:memory:/box/one\n0::/\n"},
          {v1 + "/box/one/memory.limit_in_bytes", "5000\n"},
          {v1 + "/box/one/memory.usage_in_bytes", "1200\n"}},
         3800},
        {"v1, the memory controller among others",
         {{"/proc/self/cgroup", "3:cpuacct,memory:/g\n"},
          {v1 + "/g/memory.limit_in_bytes", "5000\n"},
          {v1 + "/g/memory.usage_in_bytes", "6000\n"}},
         0},
        {"v1, a container that shows its own group at the top of the mount",
         {{"/proc/self/cgroup", "4:memory:/docker/abc\n"},
          {v1 + "/memory.limit_in_bytes", "8000\n"},
          {v1 + "/memory.usage_in_bytes", "2000\n"}},
         6000},
        {"v1 and v2 both limit: the smaller room",
         {{"/proc/self/cgroup", "4:memory:/a\n0::/a\n"},
          {v1 + "/a/memory.limit_in_bytes", "5000\n"},
          {v1 + "/a/memory.usage_in_bytes", "1000\n"},
          {v2 + "/unified/a/memory.max", "3000\n"},
          {v2 + "/unified/a/memory.current", "1000\n"}},
         2000},
        {"v1, no usage file",
         {{"/proc/self/cgroup", "4:memory:/a\n"}, {v1 + "/a/memory.limit_in_bytes", "5000\n"}},
         kMemoryUnknown},
        {"no cgroup file", {}, kMemoryUnknown},
    };
    for (const Row& row : rows) {
        const FakeRoot root(row.files);
        EXPECT_EQ(cgroupRoomBytes(root.path()), row.room) << row.what;
    }
}

TEST(AvailableMemory, HonoursTheAddressSpaceLimit) {
    // Address space already in use counts against the limit, so the child adds these 64 MiB to its
    // present size.
    constexpr std::uint64_t kRoom = 64u << 20;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // In a child, so that the lowered limit cannot disturb the rest of the tests.
        const rlimit limit{vmSizeBytes() + kRoom, RLIM_INFINITY};
        const bool limited = setrlimit(RLIMIT_AS, &limit) == 0;
        // _exit leaves at once, without the exit handlers inherited from the parent or the
        // remaining tests; a failed setrlimit also yields 1.
        _exit(limited && availableMemoryBytes() <= kRoom ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit status, so a normal exit is checked first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace zentorak
