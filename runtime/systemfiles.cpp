#include "runtime/systemfiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zentorak {

namespace {

OpenedFile refused(OpenRefusal refusal, int error = 0) {
    OpenedFile opened;
    opened.refusal = refusal;
    opened.error = error;
    return opened;
}

OpenedFile refusedByType(mode_t mode) {
    return refused(S_ISDIR(mode) ? OpenRefusal::Folder : OpenRefusal::NotRegular);
}

}  // namespace

OpenedFile openRegularFile(const std::string& path) {
    // Opening a device can act on it (a tape rewinds): look at the type first.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return refused(OpenRefusal::System, errno);
    if (!S_ISREG(status.st_mode)) return refusedByType(status.st_mode);
    // The path may have been replaced since: open without waiting and look again at what was
    // opened.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return refused(OpenRefusal::System, errno);
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int error = errno;
        ::close(descriptor);
        return S_ISREG(status.st_mode) ? refused(OpenRefusal::System, error)
                                       : refusedByType(status.st_mode);
    }
    // Reads of a regular file never wait anyway; clearing the flag keeps them plain.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    OpenedFile opened;
    opened.descriptor = descriptor;
    return opened;
}

bool readAtMost(int descriptor, std::size_t limit, std::string& content) {
    constexpr std::size_t kPiece = 64 << 10;
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && status.st_size > 0)
        content.reserve(std::min(static_cast<std::size_t>(status.st_size), limit));
    while (content.size() < limit) {
        const std::size_t before = content.size();
        content.resize(before + std::min(kPiece, limit - before));
        const ssize_t got = ::read(descriptor, content.data() + before, content.size() - before);
        if (got < 0 && errno == EINTR) {
            content.resize(before);
            continue;
        }
        content.resize(before + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got < 0) return false;
        if (got == 0) break;
    }
    return true;
}

std::string systemReason(int error) {
    // The GNU strerror_r returns the text, in the locale's language, possibly not in buffer.
    char buffer[256] = {};
    return ::strerror_r(error, buffer, sizeof buffer);
}

}  // namespace zentorak
