#include "sampling/samplerun.h"

#include <algorithm>
#include <new>
#include <utility>

#include "engine/compiled.h"
#include "engine/eredu.h"
#include "engine/inftopos.h"
#include "engine/scanner.h"
#include "runtime/fpenv.h"
#include "runtime/memory.h"
#include "runtime/numtext.h"
#include "sampling/parallelrun.h"
#include "sampling/samplechunk.h"

namespace zentorak {

namespace {

// The run's curve list, published as state.curves while the plot window is open. A step in the
// window may put other curves in place (replaceCurves), so the run releases whichever list is
// current when it ends, and clears the shared reference. After an error in the samples nothing
// has been published: sampleBoxes releases the lines finished so far at once, since nothing reads
// them again and the next run makes a new list.
class PublishedCurves {
  public:
    PublishedCurves(PlotState& state, std::unique_ptr<nagylista> curves) : state_(state) {
        state_.curves = curves.release();  // owned through state_.curves from here on
    }
    ~PublishedCurves() { replaceCurves(state_, nullptr); }
    PublishedCurves(const PublishedCurves&) = delete;
    PublishedCurves& operator=(const PublishedCurves&) = delete;

  private:
    PlotState& state_;
};

// Moves a point list into a curve list, which owns it from then on.
void addCurve(nagylista& curves, std::unique_ptr<lista> points) {
    curves.Add(points.get());
    points.release();
}

// Runs read; an error of the input that it raises leaves with place attached. Memory that runs
// out belongs to no input and passes out as it is.
template <class Read>
decltype(auto) readingAt(const ErrorPlace& place, Read&& read) {
    try {
        return read();
    } catch (const OutOfMemoryError&) {
        throw;
    } catch (Error& error) {
        error.setPlace(place);
        throw;
    }
}

double floatInBox(const MainForm& form, Box box) {
    return numberInBox(box, form.boxText(box));
}

[[noreturn]] void raiseStepTooSmall(double xmin, double xmax) {
    throw Error(
        messages::withText(messages::kStepTooSmall, floatToStr(xmin) + " .. " + floatToStr(xmax)));
}

std::unique_ptr<nagylista> sampleSteps(MainForm& form, PlotState& state, double xmin, double xmax) {
    // The interval, ordered, is written back on every run: "+100" reads "100" afterwards.
    if (xmin > xmax) std::swap(xmin, xmax);
    form.setBoxText(Box::Edit2, floatToStr(xmin));
    form.setBoxText(Box::Edit3, floatToStr(xmax));

    // N = 0 fails here with a division fault; xmin = xmax makes it 0/0, an invalid operation;
    // N = 1 over an interval wider than the double range overflows. A larger count mends each,
    // so the count's box is the place of all three.
    const ErrorPlace countBox = ErrorPlace::inputBox(Box::Edit4);
    const std::int32_t count =
        readingAt(countBox, [&] { return strToInt(form.boxText(Box::Edit4)); });
    const double step = readingAt(countBox, [&] {
        return storeDouble(divide(extended{xmax} - extended{xmin}, static_cast<extended>(count)));
    });
    // An interval so narrow that the step rounds to nothing would sample one X over and over.
    if (step == 0 && xmin < xmax) readingAt(countBox, [&] { raiseStepTooSmall(xmin, xmax); });
    state.step = step;
    const SampleGrid grid{xmin, state.step, count};

    auto curves = std::make_unique<nagylista>();

    // A negative N with a formula line makes a negative maximum, which the bar refuses: the run
    // ends before its first sample. The position is left where an earlier run left it.
    const std::vector<std::string> lines = form.formulaLines();
    ProgressBar& bar = form.progressBar();
    bar.setMin(0);
    readingAt(countBox, [&] { bar.setMax(progressMaximum(count, lines.size())); });

    // On Linux running out of memory kills the process rather than failing an allocation, so
    // the run asks before it keeps its points.
    if (pointStorageBytes(count, lines.size()) > availableMemoryBytes()) throw OutOfMemoryError();

    const bool radian = form.radianChecked();
    state.curveFormulas = lines;
    state.curveRadian = radian;
    const ParallelPlan plan = parallelPlanFor(count, samplingThreadCount());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto lineNumber = static_cast<std::int32_t>(i + 1);
        addCurve(*curves, readingAt(ErrorPlace::formulaLine(lineNumber, lines[i]), [&] {
            return sampleLineParallel(lines[i], radian, grid, bar, state, i == 0, plan);
        }));
    }
    bar.setPosition(0);
    return curves;
}

// Memory that runs out anywhere in the run reaches the user as the platform's message.
template <typename Work>
auto reportingOutOfMemory(Work&& work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryError();
    }
}

}  // namespace

double sampleX(const SampleGrid& grid, std::int64_t k) {
    return storeDouble(static_cast<extended>(k) * grid.step + grid.xmin);
}

std::int32_t progressMaximum(std::int32_t count, std::size_t lineCount) {
    // The line count is a 32-bit number too; unsigned arithmetic wraps without undefined
    // behaviour, and the conversion back to signed is two's complement.
    const std::uint64_t product =
        std::uint64_t{static_cast<std::uint32_t>(count)} * static_cast<std::uint32_t>(lineCount);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(product));
}

std::unique_ptr<lista> sampleLine(const std::string& line, bool radian, const SampleGrid& grid,
                                  ProgressBar& bar, PlotState& state, bool startsRange) {
    auto points = std::make_unique<lista>();
    points->expectPoints(static_cast<std::size_t>(std::max(grid.count, 0)));
    Sor infix;
    Sor postfix;
    // k counts in 64 bits so that N = 2^31 - 1 ends; the run never gets here with N < 1 and a
    // line, and a grid without samples gives an empty list.
    for (std::int64_t k = 1; k <= grid.count; ++k) {
        bar.stepBy(1);
        const double x = sampleX(grid, k);
        scanFormula(line, x, infix);
        toPostfix(infix, postfix);
        const double value = evaluate(radian, postfix);
        infix.Clear();
        postfix.Clear();
        if (k == 1 && startsRange) state.ymin = state.ymax = value;
        widenRange(state, value);
        points->Add(tpont{x, value});
    }
    return points;
}

std::unique_ptr<lista> sampleLineCompiled(const std::string& line, bool radian,
                                          const SampleGrid& grid, ProgressBar& bar,
                                          PlotState& state, bool startsRange) {
    auto points = std::make_unique<lista>();
    points->expectPoints(static_cast<std::size_t>(std::max(grid.count, 0)));
    CompiledFormula formula(line);
    constexpr std::size_t kBlock = CompiledFormula::kBlockSize;
    double xs[kBlock];
    double ys[kBlock];
    for (std::int64_t first = 1; first <= grid.count; first += kBlock) {
        const auto wanted =
            static_cast<std::size_t>(std::min<std::int64_t>(kBlock, grid.count - first + 1));
        const ChunkOutcome outcome = evaluateChunk(formula, grid, first, wanted, radian, xs, ys);
        keepChunk(outcome, xs, ys, startsRange && first == 1, bar, state, *points);
    }
    return points;
}

std::uint64_t pointStorageBytes(std::int32_t count, std::size_t lineCount) {
    if (count <= 0) return 0;
    // Each line's points come from blocks sized for them (see sampleLine); the line also has its
    // list and its node in the curve list (with room for that list's growth), and each block
    // the allocator's own few bytes: a million one-point lines cost more in these than in points.
    constexpr std::uint64_t kAllocatorBytes = 16;
    const std::uint64_t points = NodeBlocks<TLelem>::bytesForExpected(std::size_t(count));
    const std::uint64_t blocks = points / NodeBlocks<TLelem>::kLargestBlockBytes + 1;
    constexpr std::uint64_t kBytesPerLine = sizeof(lista) + 2 * sizeof(TNelem) + kAllocatorBytes;
    return lineCount * (points + blocks * kAllocatorBytes + kBytesPerLine);
}

double numberInBox(Box box, const std::string& text) {
    return readingAt(ErrorPlace::inputBox(box), [&] { return strToFloat(text); });
}

std::unique_ptr<nagylista> sampleBoxes(MainForm& form, PlotState& state) {
    return reportingOutOfMemory([&] {
        const double xmin = floatInBox(form, Box::Edit2);
        const double xmax = floatInBox(form, Box::Edit3);
        return sampleSteps(form, state, xmin, xmax);
    });
}

std::unique_ptr<nagylista> sampleInterval(MainForm& form, PlotState& state, double xmin,
                                          double xmax) {
    return reportingOutOfMemory([&] { return sampleSteps(form, state, xmin, xmax); });
}

void replaceCurves(PlotState& state, std::unique_ptr<nagylista> curves) {
    const std::unique_ptr<nagylista> released(state.curves);
    state.curves = curves.release();
}

void runSampling(MainForm& form, PlotState& state) {
    PublishedCurves curves(state, sampleBoxes(form, state));
    reportingOutOfMemory([&] { handOffToPlot(form, state); });
}

void applyManualRange(MainForm& form, PlotState& state) {
    if (form.autoRangeChecked()) return;
    // ymin is replaced before Edit6 is read: a bad Edit6 leaves the new ymin behind.
    state.ymin = floatInBox(form, Box::Edit5);
    state.ymax = floatInBox(form, Box::Edit6);
    if (state.ymax < state.ymin) std::swap(state.ymin, state.ymax);
}

void handOffToPlot(MainForm& form, PlotState& state) {
    applyManualRange(form, state);
    state.resizeArmed = false;
    state.legendShown = false;
    form.showPlotModal();
}

std::vector<std::string> formulaLinesOf(const std::string& memoText) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A text that ends with a line break has an empty last line, which does not count.
    while (start < memoText.size()) {
        const std::size_t lineBreak = memoText.find('\n', start);
        if (lineBreak == std::string::npos) {
            lines.push_back(memoText.substr(start));
            break;
        }
        std::size_t lineEnd = lineBreak;
        if (lineEnd > start && memoText[lineEnd - 1] == '\r') --lineEnd;
        lines.push_back(memoText.substr(start, lineEnd - start));
        start = lineBreak + 1;
    }
    return lines;
}

}  // namespace zentorak
