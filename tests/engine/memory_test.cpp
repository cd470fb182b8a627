#include "runtime/memory.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace zentorak {
namespace {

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

TEST(AvailableMemory, IsSomethingOnAWorkingMachine) {
    EXPECT_GT(availableMemoryBytes(), 0u);
}

TEST(AvailableMemory, HonoursTheAddressSpaceLimit) {
    constexpr std::uint64_t kRoom = 64u << 20;
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // In a child, so that the lowered limit cannot disturb the rest of the tests.
        const rlimit limit{vmSizeBytes() + kRoom, RLIM_INFINITY};
        const bool limited = setrlimit(RLIMIT_AS, &limit) == 0;
        _exit(limited && availableMemoryBytes() <= kRoom ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace zentorak
