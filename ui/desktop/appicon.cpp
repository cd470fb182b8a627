/*
 * One id names the theme icon, the built-in SVG and the desktop file, so the three must agree.
 */
#include "ui/desktop/appicon.h"

#include <QGuiApplication>

namespace zentorak {

QString applicationId() {
    return QStringLiteral(ZENTORAK_APP_ID);
}

// The desktop theme's icon wins; the compiled-in one is the fallback.
QIcon applicationIcon() {
    const QIcon compiledIn(QStringLiteral(":/icons/%1.svg").arg(applicationId()));
    return QIcon::fromTheme(applicationId(), compiledIn);
}

void installApplicationIcon() {
    QGuiApplication::setWindowIcon(applicationIcon());
    QGuiApplication::setDesktopFileName(applicationId());
}

}  // namespace zentorak
