#pragma once
// Files as the system sees them: opening for reading only what is a regular file, without ever
// blocking on a FIFO or a device, and the system's own reason for a failure.

#include <cstddef>
#include <string>

namespace zentorak {

// Why a file could not be opened for reading.
enum class OpenRefusal {
    None,
    Folder,      // the path names a folder
    NotRegular,  // a FIFO, a socket or a device
    System,      // the system refused: errno tells why
};

struct OpenedFile {
    int descriptor = -1;  // open for reading, blocking, close-on-exec; -1 when refused
    OpenRefusal refusal = OpenRefusal::None;
    int error = 0;  // errno where refusal is System
};

// Opens path (bytes as the system takes them) for reading when it is a regular file. The open
// itself never blocks: a FIFO without a writer would hold it for ever.
OpenedFile openRegularFile(const std::string& path);

// Reads up to limit bytes of descriptor into content, which grows with what the file holds
// rather than to the limit; false when a read fails.
bool readAtMost(int descriptor, std::size_t limit, std::string& content);

// The system's text for errno value error, in the language of the user's locale.
std::string systemReason(int error);

}  // namespace zentorak
