#pragma once
// A plot without windows: the sampling run of "Ok" over a plot document's boxes, with a main
// window of its own whose plot window renders with the plot window's renderer into a bitmap of
// plotWidth x plotHeight, and writes the picture and the sampled points while the run still
// holds the curves. The picture equals, pixel for pixel, the plot bitmap the window draws.

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/plotfile.h"
#include "runtime/errors.h"
#include "sampling/nagylistau.h"
#include "view/renderoptions.h"

class QIODevice;

namespace zentorak {

struct HeadlessRequest {
    PlotDocument document;  // the boxes, the choices and the settings
    QString pictureFile;    // png, bmp or jpg by its extension; empty: none
    QString csvFile;        // empty: none; "-": standard output
    bool legend = false;    // the formula names in their curve colours, in the picture's corner
    RenderOptions render;   // the ways of drawing; all off by default
    // Told the run's progress, in percent, as it changes; empty: not told.
    std::function<void(int)> onProgress;
};

// The error of a headless plot: the message the error box would show, and the formula line
// (from 1) where the run placed it, when it arose in one.
class HeadlessPlotError : public Error {
  public:
    HeadlessPlotError(std::string message, std::optional<int> line)
        : Error(std::move(message)), line_(line) {}
    std::optional<int> line() const { return line_; }

  private:
    std::optional<int> line_;
};

// Runs the plot and returns its picture (also written when the request names a file). Raises
// HeadlessPlotError for every error of the run, the render and the writes.
QImage runHeadlessPlot(const HeadlessRequest& request);

// The sampled points as CSV: a header "x,<formula 1>,..." (quoted as RFC 4180 asks), then one
// row per sample, every value the shortest text that reads back to the same double.
bool writeCurvesCsv(QIODevice& device, const std::vector<std::string>& formulaLines,
                    nagylista& curves);

// A CSV field: quoted, with quotes doubled, when it holds a comma, a quote or a line break.
std::string csvField(const std::string& text);

}  // namespace zentorak
