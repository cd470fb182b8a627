// Zentorak's entry: answers the command line (a plot without windows among its modes), or
// creates the four windows in order, shows the main window and runs the event loop until the
// main window is closed.

#include <QApplication>
#include <iostream>

#include "ui/appicon.h"
#include "ui/commandline.h"
#include "ui/datafiles.h"
#include "ui/fvnev.h"
#include "ui/kirajzol.h"
#include "ui/mainwin.h"
#include "ui/plotcli.h"
#include "ui/plotdocument.h"
#include "ui/settings.h"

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

    zentorak::TForm1 form1;
    zentorak::TForm2 form2(form1.plotSource());
    zentorak::TForm3 form3(form1.state);
    zentorak::TForm4 form4(form1.state, [&form1] { return form1.formulaLines(); });
    form1.setForms(&form2, &form3);
    form2.setLegend(&form4);

    if (!fileToOpen.isEmpty()) zentorak::openAtStartup(form1, fileToOpen);
    form1.show();
    return app.exec();
}
