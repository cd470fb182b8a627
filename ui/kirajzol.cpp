#include "ui/kirajzol.h"

namespace zentorak {

// Placeholder until the renderer lands: an empty modal window with the right caption.
void renderPlot(QImage&, std::int32_t, std::int32_t, double, double, PlotState&) {}

TForm2::TForm2(TForm1& form1, QWidget* parent) : QDialog(parent), form1_(form1) {
    setWindowTitle("Kirajzol");
}

TForm2::~TForm2() = default;

void TForm2::setLegend(TForm4* legend) { legend_ = legend; }

}  // namespace zentorak
