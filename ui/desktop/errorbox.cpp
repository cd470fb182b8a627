#include "ui/desktop/errorbox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <new>

#include "runtime/errors.h"
#include "runtime/messages.h"

namespace zentorak {

QString messageBoxCaption() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

void showErrorBox(QWidget* parent, const std::string& message,
                  const std::optional<ErrorPlace>& place) {
    QString text = QString::fromStdString(message);
    if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    QMessageBox box(QMessageBox::Critical, messageBoxCaption(), text, QMessageBox::Ok, parent);
    if (place) box.setInformativeText(QString::fromStdString(placeText(*place)));
    box.exec();
}

bool runHandler(QWidget* parent, const std::function<void()>& handler) {
    // The message is taken inside the catch and shown after it, so that the box's own event
    // loop does not run while an exception is still being handled.
    std::optional<std::string> failure;
    std::optional<ErrorPlace> place;
    try {
        handler();
    } catch (const std::bad_alloc&) {
        failure = std::string(messages::kOutOfMemory);
    } catch (const Error& e) {
        failure = e.what();
        place = e.place();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure) return true;
    showErrorBox(parent, *failure, place);
    return false;
}

}  // namespace zentorak
