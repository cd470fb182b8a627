#include "ui/app/programwindows.h"

#include "ui/windows/analysiswindow.h"

namespace zentorak {

ProgramWindows::ProgramWindows()
    : form2(form1.plotSource()),
      form3(form1.state),
      form4(form1.state, [this] { return form1.formulaLines(); }),
      zoom(new PlotZoom(form2, form1, form1.state, form1.plotBitmap)),
      plotFiles(installPlotDocument(form1, *form1.File1, *form1.Exit1, form1)),
      pointer(new PlotPointer(form2, *zoom, form1.state, [this] { return form4.shownLines(); })),
      live(form1, form2, form3, form4) {
    form1.setForms(&form2, &form3);
    form2.setLegend(&form4);
    QObject::connect(&form2, &TForm2::plotted, &form1, &TForm1::followAnalysis);
    form2.setMarkedPointsSource([this] { return markedPointsOf(form1.analysisRequest()); });
}

// The pointer watches the plot window's image, which sends events while Qt takes the window's
// children down, after the plot window itself is gone: it goes first.
ProgramWindows::~ProgramWindows() {
    delete pointer;
}

void ProgramWindows::openAtStartup(const QString& path) {
    zentorak::openAtStartup(*plotFiles, path);
}

void ProgramWindows::fillFormulasAtStartup(const std::string& formulas) {
    zentorak::fillFormulasAtStartup(*plotFiles, formulas);
}

}  // namespace zentorak
