/*
 * Looks for values that can be read but make no sense for a plot, and words the first problem
 * found: samples, then labels, then the interval. Text that cannot be read counts as no problem
 * here.
 */
#include "ui/cli/plotchecks.h"

#include "document/plotdefaults.h"
#include "runtime/errors.h"
#include "runtime/messages.h"
#include "runtime/numtext.h"

namespace zentorak {

namespace {

// Only Error becomes nothing; exceptions of other types go on to the caller.
template <typename Read>
auto readOrNothing(const std::string& text, Read read) -> std::optional<decltype(read(text))> {
    try {
        return read(text);
    } catch (const Error&) {
        return std::nullopt;
    }
}

// An interval end as the run will read it: given, else the default when no file can change it.
std::optional<double> intervalEnd(const std::optional<std::string>& given, const char* fallback,
                                  bool fileGiven) {
    // The file may supply the missing end, so its value is unknown and the comparison is dropped.
    if (!given && fileGiven) return std::nullopt;
    return readOrNothing(given ? *given : std::string(fallback), strToFloat);
}

}  // namespace

std::optional<std::string> plotValueProblem(const PlotValues& values) {
    if (values.samples) {
        const auto count = readOrNothing(*values.samples, strToInt);
        if (count && *count < 1)
            return messages::withText(messages::cli::kTooFewSamples, *values.samples);
    }
    // Both bounds are allowed values.
    if (values.labels && (*values.labels < 1 || *values.labels > kLargestLabelCount))
        return messages::withText(messages::cli::kLabelCount, intToStr(*values.labels));
    if (values.from || values.to) {
        const auto from = intervalEnd(values.from, plotdefaults::kFrom, values.fileGiven);
        const auto to = intervalEnd(values.to, plotdefaults::kTo, values.fileGiven);
        // Only equal ends are refused; a reversed interval, such as 5 to 2, passes this check.
        if (from && to && *from == *to)
            return messages::withText(messages::cli::kEmptyInterval, floatToStr(*from));
    }
    return std::nullopt;
}

}  // namespace zentorak
