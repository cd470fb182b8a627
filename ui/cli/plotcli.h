#pragma once
// The command line: "zentorak FILE" opens a plot file in the window; with --output or --csv the
// program plots without a window and without a display, and ends.
//
//   zentorak [FILE] [-e TEXT]... [--from T] [--to T] [--samples T] [--radian|--degree]
//            [--ymin T] [--ymax T] [--size WxH] [--labels N] [--output OUT.png] [--csv OUT.csv]
//            [--analysis OUT.json|-] [--connect] [--grid] [--readable-axes]
//
// In the window, -e TEXT alone fills the formula box, as a formula file would; "--csv -" writes
// the points on standard output.
//
// Exit status 0 when done, 1 for an error of the plot or of a file, 2 for a usage error.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

#include "ui/cli/commandline.h"
#include "ui/cli/headless.h"
#include "view/renderoptions.h"

namespace zentorak {

inline constexpr int kExitFailure = 1;

// What the command line asks of the plot options.
struct PlotCommand {
    std::optional<int> exitNow;  // a usage error has been reported: end with this status
    bool headless = false;       // --output, --csv or --analysis: work without a window
    QString file;                // FILE, empty when none
    // The options that change the document, applied over FILE's content.
    std::function<void(PlotDocument&)> applyOptions;
    QString pictureFile;
    QString csvFile;
    QString analysisFile;  // the function analysis as JSON; "-" for standard output
    RenderOptions render;  // --connect, --grid, --readable-axes; never the window's remembered ones
    bool legend = false;   // --legend: the formula names drawn into the picture
    // -e without an output: the formula box's text for the window.
    std::optional<std::string> windowFormulas;
};

// What the window opens with: FILE, or the formulas given with -e, or neither.
struct WindowStart {
    QString file;
    std::optional<std::string> formulas;
};

// Adds FILE and the plot options to commandLine, with a feature that plots without a window
// (and ends the program with its exit status) when --output or --csv is given, or else leaves
// FILE or the -e formulas in start for the main window. argv must outlive commandLine's run.
void addPlotCommand(CommandLine& commandLine, int argc, char* argv[], WindowStart& start);

// Reads the plot options from a parser that has parsed the arguments. Writes a usage error to
// standard error and sets exitNow for a bad option value or a bad combination.
PlotCommand plotCommandLine(const QCommandLineParser& parser);

// Plots without a window as the command asks and returns the exit status. Creates the
// application object itself on the offscreen platform, so no display is needed.
int runHeadlessCommand(int argc, char* argv[], const PlotCommand& command);

}  // namespace zentorak
