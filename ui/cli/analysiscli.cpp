/*
 * Turns a plot document's formulas and interval into JSON, then sends it to one destination. The
 * whole text exists before any output starts, so an input error leaves both standard output and
 * the target file untouched.
 */
#include "ui/cli/analysiscli.h"

#include <cstdio>
#include <string>

#include "analysis/analysisjson.h"
#include "analysis/analysisrun.h"
#include "ui/cli/clierror.h"
#include "ui/files/atomicwrite.h"

namespace zentorak {
int writeAnalysis(const PlotDocument& document, const QString& file) {
    std::string json;
    try {
        json = analysisJson(
            analyseBoxes(document.formulas, document.from, document.to, document.radian));
    } catch (const AnalysisInputError& e) {
        printLineError(e.line(), e.what());
        return 1;
    }
    if (file == QStringLiteral("-")) {
        // The flush belongs to the test: fwrite may only have filled the buffer, and a full disk
        // then shows up at fflush.
        const bool written = std::fwrite(json.data(), 1, json.size(), stdout) == json.size();
        return written && std::fflush(stdout) == 0 ? 0 : 1;
    }
    try {
        writeFileAtomically(file, [&json](QIODevice& device) {
            return device.write(json.data(), static_cast<qint64>(json.size())) ==
                   static_cast<qint64>(json.size());
        });
    } catch (const std::exception& e) {
        printLineError(std::nullopt, e.what());
        return 1;
    }
    return 0;
}

}  // namespace zentorak
