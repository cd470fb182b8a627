// The live plot: a keystroke in the formula box of the default plot (4 formulas x 10,000
// samples) to the redrawn picture in the open plot window: the inputs copied, sampled on the
// live plot's thread, handed back, rendered at 800 x 600, copied and repainted. The pause in
// typing (LivePlot::kPauseMs) is left out: redrawNow() ends it at once. Target: at most 50 ms.
// And a keystroke while a run of 4 x 1,000,000 samples is under way: what typing waits for.
// Runs the real windows on the offscreen platform unless told otherwise.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include "qtbenchmain.h"
#include "sampling/samplerun.h"
#include "ui/app/programwindows.h"
#include "ui/desktop/viewoptions.h"

namespace {

using namespace zentorak;

constexpr const char* kDefaultPlot = "sin(x*5)\n0.5*cos(x*3)\nx/100\nsqrt(abs(x))/10-1";
// The same plot after one more keystroke: "x/100" becomes "x/1000".
constexpr const char* kTypedPlot = "sin(x*5)\n0.5*cos(x*3)\nx/1000\nsqrt(abs(x))/10-1";

// The program with "Live plot" on and the default plot open, as "Ok" opens it.
struct LiveProgram {
    ProgramWindows windows;
    explicit LiveProgram(const char* samples) {
        ViewOptions options = viewOptions();
        options.livePlot = true;
        setViewOptions(options);
        windows.form1.Memo1->setPlainText(QString::fromLatin1(kDefaultPlot));
        windows.form1.Edit4->setText(QString::fromLatin1(samples));
        // The default plot settings, as the first activation sets them.
        windows.form1.FormActivate();
        windows.form1.liveOk();
        QCoreApplication::processEvents();
    }
    ~LiveProgram() {
        // Hidden, not closed: closing loads the blank picture, which the bench folder lacks.
        windows.form2.hide();
        replaceCurves(windows.form1.state, nullptr);
    }
    // Waits until the last change has drawn (or failed).
    void settle() {
        while (windows.live.busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();  // the repaint
    }
};

void keystrokeToPicture(benchmark::State& s) {
    LiveProgram program("10000");
    int redrawn = 0;
    QObject::connect(&program.windows.live, &LivePlot::redrawn, [&] { ++redrawn; });
    bool typed = false;
    for (auto _ : s) {
        typed = !typed;
        program.windows.form1.Memo1->setPlainText(
            QString::fromLatin1(typed ? kTypedPlot : kDefaultPlot));
        program.windows.live.redrawNow();
        program.settle();
    }
    if (program.windows.live.failure() || redrawn != s.iterations())
        s.SkipWithError("a keystroke did not reach the picture");
}
BENCHMARK(keystrokeToPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

void keystrokeDuringLargeRun(benchmark::State& s) {
    LiveProgram program("1000000");
    program.settle();
    bool typed = false;
    for (auto _ : s) {
        typed = !typed;
        program.windows.form1.Memo1->setPlainText(
            QString::fromLatin1(typed ? kTypedPlot : kDefaultPlot));
        program.windows.live.redrawNow();  // cancels the run under way, starts the next
    }
    program.settle();  // after the timed loop: the last change draws
}
BENCHMARK(keystrokeDuringLargeRun)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarksWithGui<QApplication>(argc, argv);
}
