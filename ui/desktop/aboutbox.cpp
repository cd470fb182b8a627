#include "ui/desktop/aboutbox.h"

#include <QMessageBox>
#include <QtGlobal>

#include "ui/version.h"

namespace zentorak {

QString aboutText() {
    return QString::fromUtf8(
               "<p><b>Zentorak</b> %1</p>"
               "<p>Egyváltozós függvények ábrázolása.</p>"
               "<p>Licenc: %2</p>"
               "<p>Qt %3</p>")
        .arg(QString::fromLatin1(kVersion), QString::fromLatin1(kLicence),
             QString::fromLatin1(qVersion()));
}

void showAboutBox(QWidget* parent) {
    QMessageBox::about(parent, QString::fromUtf8("A Zentorak névjegye"), aboutText());
}

}  // namespace zentorak
