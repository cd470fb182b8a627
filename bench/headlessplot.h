#pragma once
// A whole "Ok" without windows: the sampling run of the main window's boxes, and the render of
// its curves into the plot bitmap at the plot window's size, as the plot window would draw it.

#include <QImage>
#include <string>

#include "fakeform.h"
#include "runtime/numtext.h"
#include "sampling/samplerun.h"
#include "ui/plot/plotrender.h"

namespace zentorak::bench {

constexpr int kPlotWidth = 800;
constexpr int kPlotHeight = 600;
constexpr int kLabelCount = 10;

// Samples memo's formula lines over -100..100 and renders them; the bitmap holds the plot.
inline void plotHeadless(const std::string& memo, int samples, QImage& bitmap) {
    testing::FakeForm form;
    form.memo = memo;
    form.boxes[Box::Edit4] = std::to_string(samples);
    PlotState state;
    state.labelCount = kLabelCount;
    form.onShowPlot = [&] {
        const double x0 = strToFloat(form.boxes[Box::Edit2]);
        const double x1 = strToFloat(form.boxes[Box::Edit3]);
        renderPlot(bitmap, kPlotWidth, kPlotHeight, x0, x1, state);
    };
    runSampling(form, state);
}

inline const char* const kFourFormulas =
    "sin(x)*cos(x)/(1+x^2)\nx^2-3*x+1\nsqrt(abs(x))*ln(abs(x)+1)\n(x+1)*(x-1)*(x+2)*(x-2)/10";

}  // namespace zentorak::bench
