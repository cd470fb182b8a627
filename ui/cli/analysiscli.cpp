#include "ui/cli/analysiscli.h"

#include <cstdio>
#include <string>

#include "analysis/analysisjson.h"
#include "analysis/analysisrun.h"
#include "ui/files/atomicwrite.h"
#include "ui/version.h"

namespace zentorak {
namespace {

// As the plot reports its errors: "zentorak: line N: message."
void printError(const std::optional<int>& line, std::string message) {
    if (message.empty() || message.back() != '.') message += '.';
    const std::string place = line ? "line " + std::to_string(*line) + ": " : "";
    std::fprintf(stderr, "%s: %s%s\n", kProgramName, place.c_str(), message.c_str());
}

}  // namespace

int writeAnalysis(const PlotDocument& document, const QString& file) {
    std::string json;
    try {
        json = analysisJson(
            analyseBoxes(document.formulas, document.from, document.to, document.radian));
    } catch (const AnalysisInputError& e) {
        printError(e.line(), e.what());
        return 1;
    }
    if (file == QStringLiteral("-")) {
        const bool written = std::fwrite(json.data(), 1, json.size(), stdout) == json.size();
        return written && std::fflush(stdout) == 0 ? 0 : 1;
    }
    try {
        writeFileAtomically(file, [&json](QIODevice& device) {
            return device.write(json.data(), static_cast<qint64>(json.size())) ==
                   static_cast<qint64>(json.size());
        });
    } catch (const std::exception& e) {
        printError(std::nullopt, e.what());
        return 1;
    }
    return 0;
}

}  // namespace zentorak
