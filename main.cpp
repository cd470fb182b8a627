// Zentorak's entry: answers the command line (a plot without windows among its modes), or
// creates the four windows in order, shows the main window and runs the event loop until the
// main window is closed.

#include <QApplication>
#include <iostream>

#include "ui/app/programwindows.h"
#include "ui/cli/commandline.h"
#include "ui/cli/plotcli.h"
#include "ui/desktop/appicon.h"
#include "ui/plot/datafiles.h"

int main(int argc, char* argv[]) {
    // Parsed before any application object exists: "--help" and "--version" need no display.
    zentorak::CommandLine commandLine;
    zentorak::WindowStart start;  // "zentorak FILE" or "zentorak -e TEXT"
    zentorak::addPlotCommand(commandLine, argc, argv, start);
    const std::optional<int> answered =
        commandLine.run(zentorak::commandLineArguments(argc, argv), std::cout, std::cerr);
    if (answered) return *answered;

    // Qt sees only the program's own name: the command line has been read above.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    zentorak::installApplicationIcon();
    zentorak::setDataFolders(
        zentorak::installedDataFolders(QCoreApplication::applicationDirPath()));

    zentorak::ProgramWindows windows;
    if (!start.file.isEmpty()) windows.openAtStartup(start.file);
    if (start.formulas) windows.fillFormulasAtStartup(*start.formulas);
    windows.form1.show();
    return app.exec();
}
