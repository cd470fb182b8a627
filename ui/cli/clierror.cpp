/*
 * Puts a message together from the inside out: full stop, then the line's place, then the
 * program's name in printError, where both printing functions end.
 */
#include "ui/cli/clierror.h"

#include <cstdio>

#include "ui/version.h"

namespace zentorak {

std::string fullStop(std::string message) {
    if (message.empty() || message.back() != '.') message += '.';
    return message;
}

void printError(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", kProgramName, message.c_str());
}

void printLineError(const std::optional<int>& line, const std::string& message) {
    const std::string place = line ? "line " + std::to_string(*line) + ": " : "";
    printError(place + fullStop(message));
}

}  // namespace zentorak
