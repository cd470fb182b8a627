#include "ui/fvnev.h"

namespace zentorak {

// Placeholder until the legend lands.
TForm4::TForm4(TForm1& form1, QWidget* parent) : QWidget(parent), form1_(form1) {
    setWindowTitle(QString::fromUtf8("függvény nevek"));
}

TForm4::~TForm4() = default;

}  // namespace zentorak
