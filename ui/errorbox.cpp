#include "ui/errorbox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <new>
#include <optional>

namespace zentorak {

namespace {

constexpr char kOutOfMemory[] = "Out of memory";

}  // namespace

QString messageBoxCaption() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

void showErrorBox(QWidget* parent, const std::string& message) {
    QString text = QString::fromStdString(message);
    if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    QMessageBox box(QMessageBox::Critical, messageBoxCaption(), text, QMessageBox::Ok, parent);
    box.exec();
}

bool runHandler(QWidget* parent, const std::function<void()>& handler) {
    // The message is taken inside the catch and shown after it, so that the box's own event
    // loop does not run while an exception is still being handled.
    std::optional<std::string> failure;
    try {
        handler();
    } catch (const std::bad_alloc&) {
        failure = kOutOfMemory;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure) return true;
    showErrorBox(parent, *failure);
    return false;
}

}  // namespace zentorak
