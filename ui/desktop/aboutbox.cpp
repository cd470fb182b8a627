/*
 * Fills a message template and hands it to Qt's stock about dialog.
 */
#include "ui/desktop/aboutbox.h"

#include <QMessageBox>
#include <QtGlobal>

#include "ui/uitext.h"
#include "ui/version.h"

namespace zentorak {

// qVersion() gives the Qt loaded at run time, not the one compiled against.
QString aboutText() {
    return uiText(messages::windows::kAboutText)
        .arg(QString::fromLatin1(kVersion), QString::fromLatin1(kLicence),
             QString::fromLatin1(qVersion()));
}

void showAboutBox(QWidget* parent) {
    QMessageBox::about(parent, uiText(messages::windows::kAboutTitle), aboutText());
}

}  // namespace zentorak
