#pragma once
// The program's windows, made and wired in the order of start-up, in one place: the main window,
// the plot window with its zoom, the settings dialog, the legend and the File menu's plot files,
// the live plot's pointer and controller.
// The program, the window tests and the benchmarks all start from here.

#include <QString>
#include <string>

#include "ui/files/plotdocument.h"
#include "ui/windows/fvnev.h"
#include "ui/windows/kirajzol.h"
#include "ui/windows/liveplot.h"
#include "ui/windows/mainwin.h"
#include "ui/windows/plotpointer.h"
#include "ui/windows/plotzoom.h"
#include "ui/windows/settings.h"

namespace zentorak {

struct ProgramWindows {
    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    // "zentorak FILE": opens FILE once the main window's first activation has set the default
    // settings, so that the file's settings stay. Call before the main window is shown.
    void openAtStartup(const QString& path);
    // "zentorak -e TEXT": fills the formula box with formulas at the same moment.
    void fillFormulasAtStartup(const std::string& formulas);

    TForm1 form1;
    TForm2 form2;
    TForm3 form3;
    TForm4 form4;
    PlotZoom* zoom;               // a child of the plot window
    PlotDocumentMenu* plotFiles;  // a child of the main window
    PlotPointer* pointer;         // a child of the plot window
    LivePlot live;                // "Live plot"; made last, so it goes before the windows
};

}  // namespace zentorak
