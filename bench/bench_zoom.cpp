// One zoom step in the open plot window, as a "+" or "-" key makes it: the new interval written
// into the boxes, the default plot (4 formulas x 10,000 samples) sampled again, rendered at
// 800 x 600 and copied onto the window, and the window repainted. Target: at most 16 ms.
// Runs the real windows on the offscreen platform unless told otherwise.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "qtbenchmain.h"
#include "sampling/samplerun.h"
#include "ui/windows/fvnev.h"
#include "ui/windows/kirajzol.h"
#include "ui/windows/mainwin.h"
#include "ui/windows/plotzoom.h"

namespace {

constexpr const char* kDefaultPlot = "sin(x*5)\n0.5*cos(x*3)\nx/100\nsqrt(abs(x))/10-1";

void zoomStep(benchmark::State& s) {
    using namespace zentorak;
    TForm1 form1;
    TForm2 form2(form1.plotSource());
    TForm4 form4(form1.state, [&form1] { return form1.formulaLines(); });
    form1.setForms(&form2, nullptr);
    form2.setLegend(&form4);
    form1.Memo1->setPlainText(QString::fromLatin1(kDefaultPlot));
    form1.state.labelCount = 10;
    form1.state.plotWidth = 800;
    form1.state.plotHeight = 600;
    // The plot as "Ok" leaves it, with the window open.
    replaceCurves(form1.state, sampleBoxes(form1, form1.state));
    form2.show();
    form2.FormActivate();
    // The window is never resized here: no blank picture needs loading.
    form1.state.resizeArmed = false;
    PlotZoom* zoom = form2.findChild<PlotZoom*>();
    std::int32_t direction = 1;
    for (auto _ : s) {
        zoom->zoomAtMiddle(direction);
        direction = -direction;             // in and out, so that every step draws the same plot
        QCoreApplication::processEvents();  // the repaint
    }
    s.SetLabel(form1.Edit2->text().toStdString() + " .. " + form1.Edit3->text().toStdString());
    form2.hide();
    replaceCurves(form1.state, nullptr);
}
BENCHMARK(zoomStep)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarksWithGui<QApplication>(argc, argv);
}
