#include "runtime/errors.h"

namespace zentorak {

// Out of line: inlined into a caller, GCC 12 warns of an overlapping copy that cannot happen.
std::string messages::withText(std::string_view pattern, std::string_view text) {
    std::string filled(pattern);
    const std::size_t at = filled.find("%s");
    if (at != std::string::npos) filled.replace(at, 2, text);
    return filled;
}

void raiseNotFloat(const std::string& text) {
    throw ConvertError(messages::withText(messages::kNotAFloat, shortenedLine(text)));
}

void raiseNotInteger(const std::string& text) {
    throw ConvertError(messages::withText(messages::kNotAnInteger, shortenedLine(text)));
}

}  // namespace zentorak
