#pragma once
// The command line: "zentorak FILE" opens a plot file in the window; with --output or --csv the
// program plots without a window and without a display, and ends.
//
//   zentorak [FILE] [-e TEXT]... [--from T] [--to T] [--samples T] [--radian|--degree]
//            [--ymin T] [--ymax T] [--size WxH] [--labels N] [--output OUT.png] [--csv OUT.csv]
//
// Exit status 0 when done, 1 for an error of the plot or of a file, 2 for a usage error.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

#include "ui/headless.h"

namespace zentorak {

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// What the command line asks for.
struct CommandLine {
    std::optional<int> exitNow;  // a usage error has been reported: end with this status
    bool headless = false;       // --output or --csv: plot without a window
    QString file;                // FILE, empty when none
    // The options that change the document, applied over FILE's content.
    std::function<void(PlotDocument&)> applyOptions;
    QString pictureFile;
    QString csvFile;
};

// Adds the plot options and FILE to parser.
void addPlotOptions(QCommandLineParser& parser);

// Reads the plot options from a parser that has parsed the arguments. Writes a usage error to
// standard error and sets exitNow for a bad option value or a bad combination.
CommandLine plotCommandLine(const QCommandLineParser& parser, const std::string& program);

// Parses argv (no application object is needed) with the plot options.
CommandLine parseCommandLine(int argc, char* argv[]);

// Plots without a window as the command line asks and returns the exit status. Creates the
// application object itself on the offscreen platform, so no display is needed.
int runHeadlessCommand(int argc, char* argv[], const CommandLine& commandLine);

// The program's name for messages on standard error: the file name of argv[0].
std::string programName(const char* argv0);

}  // namespace zentorak
