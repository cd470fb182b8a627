#pragma once
// The sampling run behind the main window's "Ok" button, and its hand-off to the plot window.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/errorplace.h"
#include "sampling/plotstate.h"

namespace zentorak {

class ProgressBar {
  public:
    virtual ~ProgressBar() = default;
    // An implementation refuses a maximum below its minimum with RangeError
    // "<its class name> property out of range".
    virtual void setMin(std::int32_t) = 0;
    virtual void setMax(std::int32_t) = 0;
    virtual void stepBy(std::int32_t) = 0;
    // One step of 1 for each of count samples, as that many stepBy(1) calls make them; a bar
    // that ends where one stepBy(count) would, and shows no more, takes them at once.
    virtual void stepEach(std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i)
            stepBy(1);
    }
    virtual void setPosition(std::int32_t) = 0;
    virtual std::int32_t position() const = 0;
    // Asked once per chunk of samples: true ends the run with RunCancelled (runcancel.h).
    virtual bool stopRequested() const { return false; }
};

// What the run needs of the main window. Its boxes are named by Box (runtime/errorplace.h):
// interval start and end, sample count, value range low and high.
class MainForm {
  public:
    virtual ~MainForm() = default;
    virtual std::string boxText(Box) const = 0;
    virtual void setBoxText(Box, const std::string&) = 0;
    virtual std::vector<std::string> formulaLines() const = 0;
    virtual bool radianChecked() const = 0;
    virtual bool autoRangeChecked() const = 0;
    virtual ProgressBar& progressBar() = 0;
    // Returns when the plot window has been closed.
    virtual void showPlotModal() = 0;
};

// The whole of the "Ok" click: read and order the interval, sample every formula line, hand off
// to the plot window, and release the curves when it closes. Errors pass out as exceptions; an
// error of the input carries its place: the box it was read from, or the formula line (counted
// from 1, as typed) it was sampled from. Errors of the plot window and "Out of memory" have none.
void runSampling(MainForm& form, PlotState& state);

// The sampling part of the run, without the hand-off: reads and orders the interval (written
// back), the sample count and the formula lines, and samples every line. Writes step, ymin and
// ymax and returns the new curves; state.curves is left as it is. Errors pass out as exceptions,
// as the run's do; the lines finished so far are released.
std::unique_ptr<nagylista> sampleBoxes(MainForm& form, PlotState& state);

// The same, with the interval already read as numbers (see numberInBox): orders it, writes it
// back and samples, as sampleBoxes does after reading the two boxes.
std::unique_ptr<nagylista> sampleInterval(MainForm& form, PlotState& state, double xmin,
                                          double xmax);

// A box's text as a number, as the run reads its boxes: a conversion error carries the box as
// its place.
double numberInBox(Box box, const std::string& text);

// While the plot window is open the run owns the list that state.curves refers to, whichever it
// is, and releases it when the window closes. Puts curves in place and releases the list they
// replace.
void replaceCurves(PlotState& state, std::unique_ptr<nagylista> curves);

// Puts the typed value range (Edit5, Edit6, ordered) in place of the sampled one when automatic
// ranging is off.
void applyManualRange(MainForm& form, PlotState& state);

// Puts a typed value range in place when automatic ranging is off, disarms the plot window's
// resize and legend flags, and shows the plot window modally.
void handOffToPlot(MainForm& form, PlotState& state);

// The formula lines of the formula box: split at "\r\n" or "\n"; an empty last line does not count.
std::vector<std::string> formulaLinesOf(const std::string& memoText);

// The evenly spaced X values of one run: sample k (1..count) lies at k * step + xmin, worked out
// in the extended format and rounded once. xmin itself is never sampled.
struct SampleGrid {
    double xmin = 0;
    double step = 0;
    std::int32_t count = 0;
};
double sampleX(const SampleGrid& grid, std::int64_t k);

// The progress bar's maximum for count samples of each of lineCount lines: the 32-bit product,
// wrapping as two's complement.
std::int32_t progressMaximum(std::int32_t count, std::size_t lineCount);

// Samples one formula line at every X of the grid, each sample scanned, converted and evaluated
// anew, and returns its points. Steps the bar once per sample and widens state's ymin and ymax
// by every value; when startsRange, the first value sets both. Errors of the engine pass out.
std::unique_ptr<lista> sampleLine(const std::string& line, bool radian, const SampleGrid& grid,
                                  ProgressBar& bar, PlotState& state, bool startsRange);

// The same as sampleLine, bit for bit, error for error and step for step, with the line scanned
// and converted once and evaluated over blocks of samples. The run samples this way.
std::unique_ptr<lista> sampleLineCompiled(const std::string& line, bool radian,
                                          const SampleGrid& grid, ProgressBar& bar,
                                          PlotState& state, bool startsRange);

// The bytes that keeping count points of each of lineCount lines will take.
std::uint64_t pointStorageBytes(std::int32_t count, std::size_t lineCount);

}  // namespace zentorak
