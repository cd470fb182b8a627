#pragma once
// The command line's plot values checked before any work: values that the window would take and
// fail on in the middle of a run (a sample count below 1, a label count that divides by zero or
// crowds the axes away, an empty interval) are usage errors of the command line.

#include <cstdint>
#include <optional>
#include <string>

namespace zentorak {

// More labels than this leave no room between them on any sensible picture.
inline constexpr std::int32_t kLargestLabelCount = 200;

// The plot values as given on the command line; nothing for one not given. fileGiven: a plot
// file supplies the values not given, so they are unknown here.
struct PlotValues {
    std::optional<std::string> from;
    std::optional<std::string> to;
    std::optional<std::string> samples;
    std::optional<std::int32_t> labels;
    bool fileGiven = false;
};

// The usage error's message for the first value that makes no sensible picture, nothing when
// all are fine. A value that is not a number at all is left to the run, which names its box.
std::optional<std::string> plotValueProblem(const PlotValues& values);

}  // namespace zentorak
