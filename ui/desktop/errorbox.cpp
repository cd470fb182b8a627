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

std::optional<Failure> failureOf(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::bad_alloc&) {
        return Failure{std::string(messages::kOutOfMemory), std::nullopt};
    } catch (const Error& e) {
        return Failure{e.what(), e.place()};
    } catch (const std::exception& e) {
        return Failure{e.what(), std::nullopt};
    }
    return std::nullopt;
}

bool runHandler(QWidget* parent, const std::function<void()>& handler) {
    // The message is taken inside the catch and shown after it, so that the box's own event
    // loop does not run while an exception is still being handled.
    const std::optional<Failure> failure = failureOf(handler);
    if (!failure) return true;
    showErrorBox(parent, failure->message, failure->place);
    return false;
}

}  // namespace zentorak
