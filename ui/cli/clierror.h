#pragma once
// The command line's error messages on standard error, one form for the plot and the analysis:
// "zentorak: message." or "zentorak: line N: message."

#include <optional>
#include <string>

namespace zentorak {

// The message with a full stop at its end, unless it has one.
std::string fullStop(std::string message);

// Writes "zentorak: message" as it is.
void printError(const std::string& message);

// Writes the message with a full stop, after "line N: " when it belongs to a formula line.
void printLineError(const std::optional<int>& line, const std::string& message);

}  // namespace zentorak
