// The arithmetic behind zooming and readable axes, without windows: new intervals from wheel
// turns and keys around the value under the pointer, and round labels with their texts.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "view/niceaxis.h"
#include "view/plotmapping.h"
#include "view/viewzoom.h"

namespace zentorak {
namespace {

constexpr std::int32_t kPlotWidth = 800;
constexpr std::int32_t kPlotHeight = 600;

TEST(ZoomFactor, NotchesAndPartialDeltas) {
    struct Case {
        std::int64_t delta;
        long double factor;
    };
    const Case cases[] = {
        {120, 0.8L},
        {-120, 1.25L},
        {240, 0.64L},
        {0, 1.0L},
        {60, 0.894427190999916L},  // a touchpad's half notch: sqrt(0.8)
        {-360, 1.953125L},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(static_cast<double>(zoomFactor(c.delta)), static_cast<double>(c.factor), 1e-15)
            << "delta " << c.delta;
}

// A wheel step as the plot window takes it: the anchor is the read-out's value at the pressed
// pixel; after the step (through the interval texts, as the boxes hold them) the read-out at the
// same pixel gives the same X, and the same value with a typed range.
TEST(WheelStep, KeepsTheValueUnderThePointer) {
    struct Case {
        Span x;
        std::optional<Span> y;  // a typed value range; none with automatic ranging
        std::int32_t column;
        std::int32_t row;
        std::int64_t delta;
    };
    const Case cases[] = {
        {{-100, 100}, std::nullopt, 400, 285, 120},   // the middle, one notch in
        {{-100, 100}, std::nullopt, 0, 10, 120},      // the left edge
        {{-100, 100}, std::nullopt, 799, 300, -120},  // the right edge, one notch out
        {{1, 10}, Span{-1, 3}, 123, 45, 360},         // typed range, three notches merged
        {{1, 10}, Span{-1, 3}, 700, 500, -40},        // a touchpad's third of a notch back
        {{1e-9, 2e-9}, Span{1e20, 3e20}, 333, 222, 120},
    };
    for (const Case& c : cases) {
        const Span yBefore = c.y.value_or(Span{-1, 1});
        const ReadOut before = readOutValues(c.x.lo, c.x.hi, yBefore.lo, yBefore.hi, kPlotWidth,
                                             kPlotHeight, c.column, c.row);
        const View zoomed = zoomedView({c.x, c.y}, before.x, before.y, zoomFactor(c.delta));
        const double widthBefore = c.x.hi - c.x.lo;
        EXPECT_NEAR((zoomed.x.hi - zoomed.x.lo) / widthBefore,
                    static_cast<double>(zoomFactor(c.delta)), 1e-12);
        EXPECT_EQ(zoomed.y.has_value(), c.y.has_value());
        const double x0 = strToFloat(floatToStr(zoomed.x.lo));
        const double x1 = strToFloat(floatToStr(zoomed.x.hi));
        const Span yAfter = zoomed.y.value_or(yBefore);
        const ReadOut after =
            readOutValues(x0, x1, yAfter.lo, yAfter.hi, kPlotWidth, kPlotHeight, c.column, c.row);
        EXPECT_NEAR(after.x, before.x, 1e-12 * widthBefore) << "column " << c.column;
        if (c.y) {
            EXPECT_NEAR(after.y, before.y, 1e-12 * (yBefore.hi - yBefore.lo));
        }
    }
}

TEST(KeySteps, ZoomAtTheMiddleAndPanByATenth) {
    const View view{{-100, 100}, Span{-2, 6}};
    const View in = zoomedView(view, middleOf(view.x), middleOf(*view.y), zoomFactor(120));
    EXPECT_DOUBLE_EQ(in.x.lo, -80);
    EXPECT_DOUBLE_EQ(in.x.hi, 80);
    EXPECT_DOUBLE_EQ(in.y->lo, -1.2);
    EXPECT_DOUBLE_EQ(in.y->hi, 5.2);

    struct Case {
        std::int32_t columns, rows;
        Span x, y;
    };
    const Case pans[] = {
        {-1, 0, {-120, 80}, {-2, 6}},       // Left
        {1, 0, {-80, 120}, {-2, 6}},        // Right
        {0, 1, {-100, 100}, {-1.2, 6.8}},   // Up
        {0, -1, {-100, 100}, {-2.8, 5.2}},  // Down
    };
    for (const Case& c : pans) {
        const View moved = pannedView(view, c.columns, c.rows);
        EXPECT_DOUBLE_EQ(moved.x.lo, c.x.lo);
        EXPECT_DOUBLE_EQ(moved.x.hi, c.x.hi);
        EXPECT_DOUBLE_EQ(moved.y->lo, c.y.lo);
        EXPECT_DOUBLE_EQ(moved.y->hi, c.y.hi);
    }
    // With automatic ranging there is no value range to move.
    EXPECT_FALSE(pannedView({{-100, 100}, std::nullopt}, 0, 1).y.has_value());
}

TEST(DragSteps, ThePictureFollowsThePointer) {
    // 800 columns over [-100, 100]: a column is 0.25; 550 rows over [-2, 9]: a row is 0.02.
    const View view{{-100, 100}, Span{-2, 9}};
    struct Case {
        std::int64_t dx, dy;
        Span x, y;
    };
    const Case drags[] = {
        {100, 0, {-125, 75}, {-2, 9}},   // right: the interval moves left
        {-40, 0, {-90, 110}, {-2, 9}},   // left
        {0, 50, {-100, 100}, {-1, 10}},  // down: the value range moves up
        {8, -100, {-102, 98}, {-4, 7}},  // up and a little right
    };
    for (const Case& c : drags) {
        const View moved = draggedView(view, c.dx, c.dy, 800, 550);
        EXPECT_DOUBLE_EQ(moved.x.lo, c.x.lo) << c.dx << "," << c.dy;
        EXPECT_DOUBLE_EQ(moved.x.hi, c.x.hi) << c.dx << "," << c.dy;
        EXPECT_DOUBLE_EQ(moved.y->lo, c.y.lo) << c.dx << "," << c.dy;
        EXPECT_DOUBLE_EQ(moved.y->hi, c.y.hi) << c.dx << "," << c.dy;
    }
    // An automatic range stays automatic; a window without pixels moves nothing.
    EXPECT_FALSE(draggedView({{-100, 100}, std::nullopt}, 0, 10, 800, 550).y.has_value());
    const View still = draggedView(view, 100, 100, 0, 0);
    EXPECT_EQ(still.x.lo, -100);
    EXPECT_EQ(still.y->hi, 9);
}

TEST(KeySteps, AnIntervalBeyondTheDoubleRangeOverflows) {
    const Span wide{-1.5e308, 1.5e308};
    EXPECT_THROW(zoomedAround(wide, 0, zoomFactor(-120)), OverflowError);
    EXPECT_THROW(panned(wide, kPanFraction), OverflowError);
}

// Round labels: the step, and every text, for ranges of every size and sign.
TEST(NiceTicks, RoundValuesWithTheDigitsTheStepNeeds) {
    struct Case {
        double lo, hi;
        std::int32_t labelCount;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {-100, 100, 10, {"-100", "-80", "-60", "-40", "-20", "0", "20", "40", "60", "80", "100"}},
        {0, 1, 5, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        {-1, 1, 4, {"-1.0", "-0.5", "0.0", "0.5", "1.0"}},
        {-26.922, 75.478, 10, {"-20", "-10", "0", "10", "20", "30", "40", "50", "60", "70"}},
        {-0.0037, -0.0012, 5, {"-0.0035", "-0.0030", "-0.0025", "-0.0020", "-0.0015"}},
        {4.33334237487128e-30, 4.34e-30, 3, {"4.334E-30", "4.336E-30", "4.338E-30", "4.340E-30"}},
        {1e20, 5e20, 4, {"1E20", "2E20", "3E20", "4E20", "5E20"}},
        {-3e15, -1e15, 2, {"-3E15", "-2E15", "-1E15"}},
        {123456, 123460, 4, {"123456", "123457", "123458", "123459", "123460"}},
        {9.96, 10.04, 4, {"9.96", "9.98", "10.00", "10.02", "10.04"}},
    };
    for (const Case& c : cases) {
        const NiceTicks ticks = niceTicks(c.lo, c.hi, c.labelCount, 1000);
        std::vector<std::string> texts;
        for (std::int64_t i = 0; i < ticks.count; ++i)
            texts.push_back(ticks.text(i));
        EXPECT_EQ(texts, c.texts) << c.lo << " .. " << c.hi;
    }
}

TEST(NiceTicks, CountsAndRefusals) {
    // Never more labels than the axis has pixels (and one more).
    EXPECT_LE(niceTicks(0, 1000, 1'000'000, 100).count, 101);
    // A negative count draws no labels, as the plain labels do; 0 divides by zero as they do.
    EXPECT_EQ(niceTicks(0, 1, -1, 100).count, 0);
    EXPECT_THROW(niceTicks(0, 1, 0, 100), ZeroDivideError);
}

TEST(ZoomFloor, DoublesBetween) {
    struct Case {
        double lo, hi;
        std::uint64_t count;
    };
    const double one = 1.0;
    const double tiny = std::numeric_limits<double>::denorm_min();
    const Case cases[] = {
        {one, one, 0},
        {one, std::nextafter(one, 2.0), 1},
        {std::nextafter(one, 0.0), std::nextafter(one, 2.0), 2},
        {-tiny, tiny, 2},  // -0 and +0 are one value
        {-0.0, 0.0, 0},
        {1.0, 2.0, std::uint64_t{1} << 52},
        {-2.0, -1.0, std::uint64_t{1} << 52},
        {-std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
         2 * (std::uint64_t{0x7FEFFFFFFFFFFFFF})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(doublesBetween(c.lo, c.hi), c.count) << c.lo << " .. " << c.hi;
}

// The floor: 4096 doubles per pixel column, and per band row where the range is typed.
TEST(ZoomFloor, DoublesPerPixel) {
    const double at = 50;
    const double ulp = std::nextafter(at, 100.0) - at;  // 2^-47 over [32, 64)
    const Span exact{at, at + 4096 * 800 * ulp};
    const Span short1{at, at + (4096 * 800 - 1) * ulp};
    EXPECT_TRUE(aboveZoomFloor({exact, std::nullopt}, 800, 550));
    EXPECT_FALSE(aboveZoomFloor({short1, std::nullopt}, 800, 550));
    EXPECT_FALSE(
        aboveZoomFloor({Span{-100, 100}, Span{at, at + (4096 * 550 - 1) * ulp}}, 800, 550));
    EXPECT_TRUE(aboveZoomFloor({Span{-100, 100}, Span{at, at + 4096 * 550 * ulp}}, 800, 550));
}

// Readable labels after every wheel notch in near x = 49.7498, down to the zoom floor, on an
// 800-pixel x axis (labels 7 pixels a character, their left edge on the value's column) and a
// 550-pixel y axis over the same values (13-pixel boxes centred on their rows): neighbours keep
// apart, and an axis that has a label in view keeps at least one.
TEST(SpacedTicks, LabelsNeverOverlapAtAnyZoom) {
    constexpr std::int64_t kCharWidth = 7;
    constexpr std::int64_t kGap = 3;
    constexpr std::int64_t kBoxHeight = 13;
    constexpr std::int64_t kBand = kPlotHeight - 50;
    Span view{-100, 100};
    for (int notch = 0; notch <= 215; ++notch, view = zoomedAround(view, 49.7498, kNotchFactor)) {
        const long double width = static_cast<long double>(view.hi) - view.lo;
        const auto pixelOf = [&](double v, std::int64_t pixels) {
            return static_cast<std::int64_t>(std::lround((v - view.lo) / width * pixels));
        };
        const LabelExtentOf column = [&](double v, const std::string& text) {
            const std::int64_t at = pixelOf(v, kPlotWidth);
            return std::optional<LabelExtent>({at, at + kCharWidth * std::int64_t(text.size())});
        };
        const LabelExtentOf row = [&](double v, const std::string&) {
            const std::int64_t at = kBand - pixelOf(v, kBand) - kBoxHeight / 2;
            return std::optional<LabelExtent>({at, at + kBoxHeight});
        };
        struct Axis {
            std::int64_t pixels, gap;
            const LabelExtentOf& extentOf;
        };
        for (const Axis& axis : {Axis{kPlotWidth, kGap, column}, Axis{kBand, 0, row}}) {
            const NiceTicks ticks =
                spacedTicks(view.lo, view.hi, 10, axis.pixels, axis.gap, axis.extentOf);
            if (niceTicks(view.lo, view.hi, 10, axis.pixels).count > 0) {
                EXPECT_GE(ticks.count, 1) << "notch " << notch;
            }
            for (std::int64_t i = 1; i < ticks.count; ++i) {
                const LabelExtent a = *axis.extentOf(ticks.value(i - 1), ticks.text(i - 1));
                const LabelExtent b = *axis.extentOf(ticks.value(i), ticks.text(i));
                const bool apart = b.start >= a.end + axis.gap || a.start >= b.end + axis.gap;
                EXPECT_TRUE(apart) << "notch " << notch << ", axis of " << axis.pixels
                                   << " pixels: " << ticks.text(i - 1) << " and " << ticks.text(i);
            }
        }
    }
}

// Coarser spacings go 1, 2, 5, 10 times a power of ten.
TEST(SpacedTicks, CoarserSpacings) {
    NiceTicks ticks = niceTicks(0, 100, 100, 1000);
    std::vector<long double> steps;
    for (int i = 0; i < 4; ++i, ticks = coarser(ticks, 0, 100))
        steps.push_back(ticks.step);
    EXPECT_EQ(steps, (std::vector<long double>{1, 2, 5, 10}));
}

TEST(RoundedText, DigitsDownToThePlaceAsked) {
    struct Case {
        double value;
        int lastDigit;
        std::string text;
    };
    const Case cases[] = {
        {0.123456, -3, "0.123"},
        {-0.0000001, -2, "0.00"},  // no "-0.00"
        {2.5, 0, "2"},             // ties to even, as the program rounds
        {1234.5678, 2, "1200"},
        {9.996, -2, "10.00"},
        {-4.33334237487128e-30, -35, "-4.33334E-30"},
        {9.9999e-8, -9, "1.00E-7"},
        {6.02214076e23, 21, "6.02E23"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundedText(c.value, c.lastDigit), c.text) << c.value;
}

TEST(RoundedText, UsesTheProgramsDecimalSeparator) {
    const char before = decimalSeparator();
    setDecimalSeparator(',');
    EXPECT_EQ(roundedText(-0.25, -2), "-0,25");
    EXPECT_EQ(roundedText(2.5e-30, -31), "2,5E-30");
    setDecimalSeparator(before);
}

}  // namespace
}  // namespace zentorak
