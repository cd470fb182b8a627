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
    QString fileToOpen;  // "zentorak FILE"
    zentorak::addPlotCommand(commandLine, argc, argv, fileToOpen);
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
    if (!fileToOpen.isEmpty()) windows.openAtStartup(fileToOpen);
    windows.form1.show();
    return app.exec();
}
