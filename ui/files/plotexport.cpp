#include "ui/files/plotexport.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "runtime/errors.h"
#include "runtime/messages.h"
#include "ui/desktop/errorbox.h"
#include "ui/files/atomicwrite.h"
#include "ui/uitext.h"

namespace zentorak {

namespace {

QString& lastPictureFolder() {
    static QString folder;
    return folder;
}

// A name typed without an extension is saved as PNG.
QString withPictureExtension(const QString& path) {
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".png") : path;
}

void savePictureAs(QWidget* window, const QImage& picture) {
    QFileDialog dialog(window, uiText(messages::windows::kSavePictureCaption),
                       suggestedPicturePath(), uiText(messages::windows::kPictureFileFilter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt's own dialog: the same on every desktop, and one that tests can drive.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = withPictureExtension(dialog.selectedFiles().first());
    if (runHandler(window, [&] { savePicture(picture, path); }))
        lastPictureFolder() = QFileInfo(path).absolutePath();
}

void printWithDialog(QWidget* window, const QImage& picture) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, window);
    if (dialog.exec() != QDialog::Accepted) return;
    runHandler(window, [&] { printPicture(printer, picture); });
}

void addKey(QWidget* window, QKeySequence::StandardKey key, std::function<void()> handler) {
    auto* action = new QAction(window);
    action->setShortcut(key);
    // The legend window, a window of its own, is the active one after each render: the keys work
    // wherever the user is while the plot is open. A hidden plot window, or one below a dialog,
    // takes no keys.
    action->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(action, &QAction::triggered, window, std::move(handler));
    window->addAction(action);
}

}  // namespace

QString suggestedPicturePath() {
    const QString folder =
        lastPictureFolder().isEmpty() ? QDir::currentPath() : lastPictureFolder();
    return QDir(folder).filePath(QString::fromUtf8(kDefaultPictureName));
}

void installPlotExport(QWidget* plotWindow, std::function<QImage()> picture) {
    addKey(plotWindow, QKeySequence::Save,
           [plotWindow, picture] { savePictureAs(plotWindow, picture()); });
    addKey(plotWindow, QKeySequence::Copy,
           [picture] { QGuiApplication::clipboard()->setImage(picture()); });
    addKey(plotWindow, QKeySequence::Print,
           [plotWindow, picture] { printWithDialog(plotWindow, picture()); });
}

void printPicture(QPrinter& printer, const QImage& picture) {
    QPainter painter;
    if (!painter.begin(&printer)) throw FileError(std::string(messages::files::kCannotPrint));
    drawPictureFitted(painter, painter.viewport(), picture);
}

void drawPictureFitted(QPainter& painter, const QRect& area, const QImage& picture) {
    if (picture.isNull()) return;
    // Whole pixels are kept sharp: the copy is scaled without smoothing.
    const QSize fitted = picture.size().scaled(area.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(area.topLeft(), fitted), picture);
}

}  // namespace zentorak
