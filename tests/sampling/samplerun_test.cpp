// The sampling run behind "Ok" and its hand-off, driven through a main window without a window.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fakeform.h"
#include "runtime/errors.h"
#include "sampling/samplerun.h"

namespace zentorak {

void PrintTo(const ErrorPlace& place, std::ostream* out) {
    if (place.kind == ErrorPlace::Kind::InputBox) {
        *out << "box Edit" << static_cast<int>(place.box) + 2;
    } else {
        *out << "line " << place.lineNumber << " \"" << place.lineText << '"';
    }
}

namespace {

using testing::FakeForm;
using testing::TFakeBar;

// What the plot window would find in the shared state while it is open.
struct PlotView {
    std::vector<std::vector<tpont>> curves;
    double ymin = 0;
    double ymax = 0;
    bool resizeArmed = true;
    bool legendShown = true;
    std::int32_t barPosition = -1;
};

class SamplingRun : public ::testing::Test {
  protected:
    PlotState state;
    FakeForm form;
    std::vector<PlotView> plots;

    void SetUp() override {
        state.resizeArmed = true;
        state.legendShown = true;
        form.onShowPlot = [this] { plots.push_back(viewOfPlot()); };
    }

    // Whichever way a run ends, the curves are released and the shared reference cleared.
    void TearDown() override { EXPECT_EQ(state.curves, nullptr); }

    void setInput(const std::string& from, const std::string& to, const std::string& count,
                  const std::string& memo) {
        form.boxes[Box::Edit2] = from;
        form.boxes[Box::Edit3] = to;
        form.boxes[Box::Edit4] = count;
        form.memo = memo;
    }

    // The message of the error the run raises, or "" when it ends normally.
    template <class ExpectedError = Error>
    std::string failureOfRun() {
        try {
            runSampling(form, state);
        } catch (const ExpectedError& e) {
            return e.what();
        }
        return "";
    }

    // The place the run's error carries; none when the run ends normally or the error has none.
    std::optional<ErrorPlace> placeOfFailure() {
        try {
            runSampling(form, state);
        } catch (const Error& e) {
            return e.place();
        }
        return std::nullopt;
    }

    PlotView viewOfPlot() {
        PlotView view;
        EXPECT_NE(state.curves, nullptr);
        if (state.curves == nullptr) return view;
        nagylista& curves = *state.curves;
        for (curves.First(); curves.current != nullptr; curves.Next()) {
            lista* points = nullptr;
            curves.Current(points);
            view.curves.emplace_back();
            for (points->First(); points->current != nullptr; points->Next()) {
                tpont p{};
                points->Current(p);
                view.curves.back().push_back(p);
            }
        }
        view.ymin = state.ymin;
        view.ymax = state.ymax;
        view.resizeArmed = state.resizeArmed;
        view.legendShown = state.legendShown;
        view.barPosition = form.bar.position();
        return view;
    }
};

TEST_F(SamplingRun, DefaultInputsSampleXFromJustAboveTheLowerEndToTheUpperEnd) {
    form.memo = "X";
    form.boxes[Box::Edit5] = "not a number";  // automatic ranging never reads it

    EXPECT_EQ(failureOfRun(), "");

    ASSERT_EQ(plots.size(), 1u);
    const PlotView& plot = plots[0];
    ASSERT_EQ(plot.curves.size(), 1u);
    const std::vector<tpont>& points = plot.curves[0];
    ASSERT_EQ(points.size(), 10000u);
    EXPECT_EQ(points.front().x, -99.98);
    EXPECT_EQ(points.back().x, 100.0);
    for (std::size_t i = 0; i < points.size(); ++i) {
        ASSERT_EQ(points[i].y, points[i].x) << "sample " << i + 1;
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        ASSERT_NEAR(points[i].x - points[i - 1].x, 0.02, 1e-12) << "sample " << i + 1;
    }
    // 5000 x step + xmin in the extended format is not 0: only the final store rounds.
    EXPECT_EQ(points[4999].x, 2.0816681711721685e-15);
    EXPECT_EQ(state.step, 0.02);
    EXPECT_EQ(plot.ymin, -99.98);
    EXPECT_EQ(plot.ymax, 100.0);
    EXPECT_FALSE(plot.resizeArmed);
    EXPECT_FALSE(plot.legendShown);
    EXPECT_EQ(plot.barPosition, 0);

    EXPECT_EQ(form.boxes[Box::Edit2], "-100");
    EXPECT_EQ(form.boxes[Box::Edit3], "100");
    EXPECT_EQ(form.bar.min(), 0);
    EXPECT_EQ(form.bar.max(), 10000);
    EXPECT_EQ(form.bar.steps(), 10000);
    EXPECT_EQ(state.ymin, -99.98);
    EXPECT_EQ(state.ymax, 100.0);
}

TEST_F(SamplingRun, ExchangesASwappedIntervalAndWritesItBack) {
    setInput("5", "-5", "10000", "X");

    EXPECT_EQ(failureOfRun(), "");

    EXPECT_EQ(form.boxes[Box::Edit2], "-5");
    EXPECT_EQ(form.boxes[Box::Edit3], "5");
    ASSERT_EQ(plots.size(), 1u);
    EXPECT_EQ(plots[0].curves[0].front().x, -4.999);
    EXPECT_EQ(plots[0].curves[0].back().x, 5.0);
}

TEST_F(SamplingRun, OneSampleLiesAtTheUpperEnd) {
    setInput("-100", "100", "1", "X\n2*X");

    EXPECT_EQ(failureOfRun(), "");

    ASSERT_EQ(plots.size(), 1u);
    ASSERT_EQ(plots[0].curves.size(), 2u);
    for (const std::vector<tpont>& points : plots[0].curves) {
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0].x, 100.0);
    }
    EXPECT_EQ(plots[0].ymin, 100.0);
    EXPECT_EQ(plots[0].ymax, 200.0);
}

// The first sample of the first line replaces the range of the previous run; the range then
// covers every line.
TEST_F(SamplingRun, SamplesEveryLineAtTheSameXAndRangesOverAllOfThem) {
    state.ymin = -1000;
    state.ymax = 1000;
    setInput("-1", "1", "2", "X\n0-X");

    EXPECT_EQ(failureOfRun(), "");

    ASSERT_EQ(plots.size(), 1u);
    const PlotView& plot = plots[0];
    ASSERT_EQ(plot.curves.size(), 2u);
    const std::vector<std::pair<double, double>> expected[] = {{{0, 0}, {1, 1}}, {{0, 0}, {1, -1}}};
    for (std::size_t line = 0; line < 2; ++line) {
        ASSERT_EQ(plot.curves[line].size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_EQ(plot.curves[line][k].x, expected[line][k].first);
            EXPECT_EQ(plot.curves[line][k].y, expected[line][k].second);
        }
    }
    EXPECT_EQ(plot.ymin, -1.0);
    EXPECT_EQ(plot.ymax, 1.0);
    EXPECT_EQ(form.bar.max(), 4);
    EXPECT_EQ(form.bar.steps(), 4);
}

TEST_F(SamplingRun, AnEmptyFormulaBoxSamplesNothingAndKeepsTheRange) {
    setInput("0", "1", "2", "X");
    ASSERT_EQ(failureOfRun(), "");
    setInput("-3", "3", "5", "");

    EXPECT_EQ(failureOfRun(), "");

    ASSERT_EQ(plots.size(), 2u);
    EXPECT_TRUE(plots[1].curves.empty());
    EXPECT_EQ(plots[1].ymin, 0.5);
    EXPECT_EQ(plots[1].ymax, 1.0);
    EXPECT_EQ(form.bar.max(), 0);
    EXPECT_EQ(form.bar.steps(), 2);
}

TEST_F(SamplingRun, TheAngleUnitReachesTheEvaluator) {
    setInput("0", "90", "1", "sin(X)");
    for (bool radian : {false, true}) {
        SCOPED_TRACE(radian ? "radians" : "degrees");
        form.radian = radian;
        plots.clear();
        ASSERT_EQ(failureOfRun(), "");
        ASSERT_EQ(plots.size(), 1u);
        EXPECT_NEAR(plots[0].curves[0][0].y, radian ? std::sin(90.0) : 1.0, 1e-15);
    }
}

// Errors before the first sample: each leaves the interval boxes as the table says, the bar,
// step and range untouched, and opens no plot.
TEST_F(SamplingRun, BadIntervalOrCountEndsTheRunBeforeSampling) {
    struct Row {
        std::string from, to, count, message, fromAfter, toAfter;
    };
    const Row rows[] = {
        {"x1", "5", "10", "'x1' is not a valid floating point value", "x1", "5"},
        {"1", "", "10", "'' is not a valid floating point value", "1", ""},
        {"1e400", "5", "10", "Floating point overflow", "1e400", "5"},
        {"1", "1e5000", "10", "'1e5000' is not a valid floating point value", "1", "1e5000"},
        {"3", "-2", "ten", "'ten' is not a valid integer value", "-2", "3"},
        {"3", "-2", "0", "Floating point division by zero", "-2", "3"},
        {"+7", "7", "0", "Invalid floating point operation", "7", "7"},
        {"-1e308", "1e308", "1", "Floating point overflow", "-1E308", "1E308"},
        // A step below the smallest double would sample one X a hundred thousand times.
        {"-1e-320", "1e-320", "100000",
         "Az intervallum (-9.99988867182683E-321 .. 9.99988867182683E-321) túl szűk ennyi "
         "mintához: a lépésköz nulla lenne",
         "-9.99988867182683E-321", "9.99988867182683E-321"},
    };
    constexpr double kEarlierStep = 0.25;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.from + " .. " + row.to + ", N = " + row.count);
        state.step = kEarlierStep;
        state.ymin = -4;
        state.ymax = 4;
        setInput(row.from, row.to, row.count, "X");

        EXPECT_EQ(failureOfRun(), row.message);

        EXPECT_EQ(form.boxes[Box::Edit2], row.fromAfter);
        EXPECT_EQ(form.boxes[Box::Edit3], row.toAfter);
        EXPECT_EQ(state.step, kEarlierStep);
        EXPECT_EQ(state.ymin, -4);
        EXPECT_EQ(state.ymax, 4);
        EXPECT_EQ(form.bar.max(), TFakeBar::kDesignMaximum);
        EXPECT_EQ(form.bar.steps(), 0);
    }
    EXPECT_TRUE(plots.empty());
}

// A negative maximum, also one that the 32-bit product wraps into, is refused by the bar.
TEST_F(SamplingRun, ANegativeSampleTotalIsRefusedBeforeTheFirstSample) {
    const std::pair<std::string, std::string> rows[] = {
        {"-5", "X"}, {"536870913", "X\nX\nX\nX"},  // 4 x (2^29 + 1) wraps to -2147483644
    };
    for (const auto& [count, memo] : rows) {
        SCOPED_TRACE("N = " + count);
        setInput("0", "10", count, memo);

        EXPECT_EQ(failureOfRun<RangeError>(), TFakeBar::kRefusal);

        EXPECT_EQ(form.bar.steps(), 0);
    }
    EXPECT_TRUE(plots.empty());
}

TEST_F(SamplingRun, ANegativeCountWithoutFormulaLinesOpensAnEmptyPlot) {
    setInput("0", "10", "-5", "");

    EXPECT_EQ(failureOfRun(), "");

    ASSERT_EQ(plots.size(), 1u);
    EXPECT_TRUE(plots[0].curves.empty());
    EXPECT_EQ(state.step, -2.0);
}

TEST(ProgressMaximum, IsTheWrapping32BitProduct) {
    struct Row {
        std::int32_t count;
        std::size_t lines;
        std::int32_t expected;
    };
    const Row rows[] = {
        {10000, 4, 40000},
        {-5, 1, -5},
        {-5, 0, 0},
        {536870913, 4, -2147483644},
        {1073741824, 4, 0},
        {2147483647, 2, -2},
        {-2147483647 - 1, 3, -2147483647 - 1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(progressMaximum(row.count, row.lines), row.expected)
            << row.count << " x " << row.lines;
    }
}

TEST_F(SamplingRun, AManualRangeIsOrderedButTheBoxesAreNotWrittenBack) {
    setInput("0", "1", "4", "X");
    form.autoRange = false;
    form.boxes[Box::Edit5] = "10";
    form.boxes[Box::Edit6] = "-10";

    EXPECT_EQ(failureOfRun(), "");

    ASSERT_EQ(plots.size(), 1u);
    EXPECT_EQ(plots[0].ymin, -10.0);
    EXPECT_EQ(plots[0].ymax, 10.0);
    EXPECT_EQ(form.boxes[Box::Edit5], "10");
    EXPECT_EQ(form.boxes[Box::Edit6], "-10");
}

// All lines are sampled and the bar is back at 0; only what was read before the bad box stays.
TEST_F(SamplingRun, ABadManualRangeEndsTheRunAfterSampling) {
    struct Row {
        std::string lower, upper, message;
        double yminAfter;
    };
    const Row rows[] = {
        {"", "5", "'' is not a valid floating point value", 0.25},
        {"-2", "x", "'x' is not a valid floating point value", -2.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("Edit5 '" + row.lower + "', Edit6 '" + row.upper + "'");
        setInput("0", "1", "4", "X\n2*X");
        form.autoRange = false;
        form.boxes[Box::Edit5] = row.lower;
        form.boxes[Box::Edit6] = row.upper;
        const std::int64_t stepsBefore = form.bar.steps();

        EXPECT_EQ(failureOfRun(), row.message);

        EXPECT_EQ(state.ymin, row.yminAfter);
        EXPECT_EQ(state.ymax, 2.0);
        EXPECT_EQ(form.bar.steps() - stepsBefore, 8);
        EXPECT_EQ(form.bar.position(), 0);
    }
    EXPECT_TRUE(plots.empty());
}

// The second line fails at its third sample (ln of 0): the range covers what was sampled, the
// bar stays where it was, and the next run steps on from there.
TEST_F(SamplingRun, AFailedSampleLeavesTheBarWhereItWas) {
    setInput("0", "10", "10", "X\nln(3-X)");

    EXPECT_EQ(failureOfRun(), "Floating point division by zero");

    EXPECT_EQ(form.bar.position(), 13);
    EXPECT_EQ(state.ymin, 0.0);
    EXPECT_EQ(state.ymax, 10.0);
    EXPECT_EQ(state.step, 1.0);

    setInput("0", "10", "10", "ln(3-X)");
    EXPECT_EQ(failureOfRun(), "Floating point division by zero");
    EXPECT_EQ(form.bar.position(), 16);
    EXPECT_TRUE(plots.empty());
}

TEST_F(SamplingRun, AFormulaCanFailAtALateSample) {
    setInput("0", "10000", "10000", "ln(9999-X)");

    EXPECT_EQ(failureOfRun(), "Floating point division by zero");

    EXPECT_EQ(form.bar.position(), 9999);
    EXPECT_EQ(state.ymin, 0.0);
    EXPECT_NEAR(state.ymax, std::log(9998.0), 1e-12);
    EXPECT_TRUE(plots.empty());
}

TEST_F(SamplingRun, AFormulaTheScannerRefusesEndsTheRunAtItsFirstSample) {
    setInput("0", "1", "5", "X\n2..5*X");

    EXPECT_EQ(failureOfRun(), "'2..5' is not a valid floating point value");

    EXPECT_EQ(form.bar.position(), 6);
    EXPECT_TRUE(plots.empty());
}

// An error that leaves the plot window (say its blank bitmap cannot be read) still releases
// the curves on its way out.
TEST_F(SamplingRun, AnErrorOfThePlotWindowPassesOutAfterTheCurvesAreReleased) {
    setInput("0", "1", "4", "X");
    form.onShowPlot = [] { throw FileError("Cannot open file nothing.bmp"); };

    EXPECT_EQ(failureOfRun<FileError>(), "Cannot open file nothing.bmp");
}

// Three lines of 2^31 - 1 samples would need hundreds of gigabytes: the run asks for the memory
// before it keeps any point and ends like a failed sample, with nothing sampled, and the next
// run works.
TEST_F(SamplingRun, PointsThatCannotFitInMemoryEndTheRunBeforeSampling) {
    setInput("0", "1", "2147483647", "X\nX\nX");
    form.bar.setPosition(5);

    EXPECT_EQ(failureOfRun(), "Out of memory");
    EXPECT_EQ(form.bar.steps(), 0);
    EXPECT_EQ(form.bar.position(), 5);
    EXPECT_TRUE(plots.empty());

    setInput("0", "1", "4", "X");
    EXPECT_EQ(failureOfRun(), "");
    ASSERT_EQ(plots.size(), 1u);
    EXPECT_EQ(plots[0].curves.at(0).size(), 4u);
}

// A line's points take memory in proportion to their number, and the memory check counts all of
// it: a million one-point lines once cost 25 times what the check foresaw.
TEST(PointStorage, TheCheckCoversWhatALineReserves) {
    for (const std::int32_t count : {1, 2, 31, 1000, 100000, 1000000}) {
        SCOPED_TRACE(count);
        testing::TFakeBar bar;
        PlotState state;
        const SampleGrid grid{0, 1, count};
        const std::unique_ptr<lista> points =
            sampleLineCompiled("x", false, grid, bar, state, true);
        const std::uint64_t perLine = pointStorageBytes(count, 1000) / 1000;
        EXPECT_LE(points->reservedBytes() + sizeof(lista), perLine);
        EXPECT_LE(perLine, 2 * (sizeof(TLelem) * std::uint64_t(count) + 256));
    }
}

// Each error of the input names the box or the formula line it came from; the message stays the
// plain one. Memory and the plot window belong to no input.
TEST_F(SamplingRun, AnInputErrorCarriesTheBoxOrTheFormulaLineItCameFrom) {
    const auto box = ErrorPlace::inputBox;
    const auto line = ErrorPlace::formulaLine;
    struct Row {
        std::string from, to, count, memo, lower, upper;
        std::optional<ErrorPlace> place;
    };
    const std::string longLine = "X+" + std::string(70, '1') + "+ln(0)";
    const Row rows[] = {
        {"x1", "5", "10", "X", "0", "1", box(Box::Edit2)},
        {"1e400", "5", "10", "X", "0", "1", box(Box::Edit2)},
        {"1", "", "10", "X", "0", "1", box(Box::Edit3)},
        {"1", "5", "ten", "X", "0", "1", box(Box::Edit4)},
        {"1", "5", "0", "X", "0", "1", box(Box::Edit4)},
        {"7", "7", "0", "X", "0", "1", box(Box::Edit4)},
        {"-1e308", "1e308", "1", "X", "0", "1", box(Box::Edit4)},
        {"1", "5", "-3", "X", "0", "1", box(Box::Edit4)},
        {"0", "10", "10", "X\nln(3-X)", "0", "1", line(2, "ln(3-X)")},
        {"0", "1", "5", "X\r\n2..5*X\r\nX", "0", "1", line(2, "2..5*X")},
        {"0", "1", "5", "X\n\nX", "0", "1", line(2, "")},
        {"0", "1", "5", "X\nX\n2(X+1)", "0", "1", line(3, "2(X+1)")},
        {"0", "1", "5", "sin cos X", "0", "1", line(1, "sin cos X")},
        {"0", "1", "5", longLine, "0", "1", line(1, longLine)},
        {"0", "1", "5", "X", "", "1", box(Box::Edit5)},
        {"0", "1", "5", "X", "-2", "1e999", box(Box::Edit6)},
        {"0", "1", "2147483647", "X\nX\nX", "0", "1", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.from + " .. " + row.to + ", N = " + row.count + ", " + row.memo);
        setInput(row.from, row.to, row.count, row.memo);
        form.autoRange = false;
        form.boxes[Box::Edit5] = row.lower;
        form.boxes[Box::Edit6] = row.upper;

        EXPECT_EQ(placeOfFailure(), row.place);
    }
    EXPECT_TRUE(plots.empty());

    setInput("0", "1", "4", "X");
    form.onShowPlot = [] { throw FileError("Cannot open file nothing.bmp"); };
    EXPECT_EQ(placeOfFailure(), std::nullopt);
}

// A zoom step reads the interval itself and hands the numbers on: the run must not read the
// interval boxes again, yet order, write back and sample exactly as from the boxes.
TEST_F(SamplingRun, AnIntervalGivenAsNumbersSamplesAsTheSameBoxesWould) {
    setInput("0.75", "-2.5", "7", "X*X\nsin(X)");
    const std::unique_ptr<nagylista> fromBoxes(sampleBoxes(form, state));
    const std::vector<std::string> boxesAfterText = {form.boxes[Box::Edit2],
                                                     form.boxes[Box::Edit3]};
    state.curves = fromBoxes.get();
    const PlotView expected = viewOfPlot();

    form.boxes[Box::Edit2] = "not read";
    form.boxes[Box::Edit3] = "not read either";
    const std::unique_ptr<nagylista> fromNumbers(sampleInterval(form, state, 0.75, -2.5));
    state.curves = fromNumbers.get();
    const PlotView actual = viewOfPlot();
    state.curves = nullptr;

    EXPECT_EQ(form.boxes[Box::Edit2], boxesAfterText[0]);
    EXPECT_EQ(form.boxes[Box::Edit3], boxesAfterText[1]);
    EXPECT_EQ(form.boxes[Box::Edit2], "-2.5");
    ASSERT_EQ(actual.curves.size(), expected.curves.size());
    for (std::size_t i = 0; i < expected.curves.size(); ++i) {
        ASSERT_EQ(actual.curves[i].size(), expected.curves[i].size());
        for (std::size_t k = 0; k < expected.curves[i].size(); ++k) {
            EXPECT_EQ(actual.curves[i][k].x, expected.curves[i][k].x);
            EXPECT_EQ(actual.curves[i][k].y, expected.curves[i][k].y);
        }
    }
    EXPECT_EQ(actual.ymin, expected.ymin);
    EXPECT_EQ(actual.ymax, expected.ymax);
}

TEST(NumberInBox, AConversionErrorNamesTheBox) {
    EXPECT_EQ(numberInBox(Box::Edit3, "+1.5"), 1.5);
    try {
        numberInBox(Box::Edit3, "1,5");
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.place(), ErrorPlace::inputBox(Box::Edit3));
    }
}

TEST(FormulaLines, SplitAtLineBreaksAndDropAnEmptyLastLine) {
    struct Row {
        std::string memo;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"", {}},
        {"X", {"X"}},
        {"X\n", {"X"}},
        {"X\r\n", {"X"}},
        {"X\n\n", {"X", ""}},
        {"X\r\n\r\n", {"X", ""}},
        {"\n", {""}},
        {"sin(X)\r\n  \r\nX^2", {"sin(X)", "  ", "X^2"}},
        {"X\nY\r\nZ", {"X", "Y", "Z"}},
        {"a\rb", {"a\rb"}},  // a carriage return alone is no line break
        {"\r\n\nX", {"", "", "X"}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(formulaLinesOf(row.memo), row.lines) << '"' << row.memo << '"';
    }
}

}  // namespace
}  // namespace zentorak
