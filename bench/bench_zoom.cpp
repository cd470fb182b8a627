// One zoom step in the open plot window, as a "+" or "-" key makes it: the new interval written
// into the boxes, the default plot (4 formulas x 10,000 samples) sampled again, rendered at
// 800 x 600 and copied onto the window, and the window repainted. Target: at most 16 ms, also
// with "Connect points" on (range 1), which proves every join from the formulas.
// Runs the real windows on the offscreen platform unless told otherwise.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "qtbenchmain.h"
#include "sampling/samplerun.h"
#include "ui/app/programwindows.h"
#include "ui/desktop/viewoptions.h"

namespace {

constexpr const char* kDefaultPlot = "sin(x*5)\n0.5*cos(x*3)\nx/100\nsqrt(abs(x))/10-1";

void zoomStep(benchmark::State& s) {
    using namespace zentorak;
    ProgramWindows windows;
    TForm1& form1 = windows.form1;
    TForm2& form2 = windows.form2;
    form1.Memo1->setPlainText(QString::fromLatin1(kDefaultPlot));
    form1.FormActivate();  // the default plot settings, as the first activation sets them
    // The plot as "Ok" leaves it, with the window open.
    replaceCurves(form1.state, sampleBoxes(form1, form1.state));
    form2.show();
    form2.FormActivate();
    // The window is never resized here: no blank picture needs loading.
    form1.state.resizeArmed = false;
    const ViewOptions remembered = viewOptions();
    ViewOptions joined = remembered;
    joined.render.connectPoints = s.range(0) != 0;
    setViewOptions(joined);
    PlotZoom* zoom = windows.zoom;
    std::int32_t direction = 1;
    for (auto _ : s) {
        zoom->zoomAtMiddle(direction);
        direction = -direction;             // in and out, so that every step draws the same plot
        QCoreApplication::processEvents();  // the repaint
    }
    s.SetLabel(form1.Edit2->text().toStdString() + " .. " + form1.Edit3->text().toStdString());
    form2.hide();
    setViewOptions(remembered);
    replaceCurves(form1.state, nullptr);
}
BENCHMARK(zoomStep)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarksWithGui<QApplication>(argc, argv);
}
