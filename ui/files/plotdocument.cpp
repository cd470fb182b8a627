/*
 * Opens and saves plot files from the File menu and guards unsaved boxes. Opening goes from a path
 * through readPlotFile to the form; saving takes the form's document, serialises it and writes it
 * atomically. Both then take a fresh snapshot of the form, and later comparisons with that
 * snapshot decide whether the user is asked before the boxes are replaced. openFile itself does
 * not ask, so its callers here call mayReplaceBoxes first. The startup functions delay their work
 * until the window's first activation, and must therefore be called before it.
 */
#include "ui/files/plotdocument.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <string_view>

#include "runtime/messages.h"
#include "ui/desktop/errorbox.h"
#include "ui/files/atomicwrite.h"
#include "ui/files/filenames.h"
#include "ui/uitext.h"

namespace zentorak {

namespace {

constexpr char kPlotFileSuffix[] = "zplot";
constexpr char kDefaultPlotName[] = "rajz.zplot";

// Inserts the new item directly before the given one, so successive calls with the same anchor
// appear in the menu in call order.
QAction* menuItem(QMenu* menu, QAction* before, const char* objectName, const char* text,
                  QKeySequence::StandardKey key) {
    auto* action = new QAction(QString::fromUtf8(text), menu);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setShortcut(key);
    menu->insertAction(before, action);
    return action;
}

// Runs action once the menu's window has been activated for the first time. The activation
// tracker heard of focus changes before this connection was made, so the window's first
// activation (which sets the default settings) has run when action does.
void atFirstActivation(PlotDocumentMenu& menu, std::function<void()> action) {
    QWidget& window = menu.window();
    // The slot needs its own connection handle to disconnect, but connect returns the handle only
    // after the slot has been copied; the shared object lets it be filled in afterwards.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &menu,
                                   [&window, action, connection](QWindow* w) {
                                       // Focus moving to no window or to another window, such as a
                                       // dialog, leaves the connection waiting.
                                       if (w == nullptr || w != window.windowHandle()) return;
                                       // Disconnecting comes first because action may open a
                                       // dialog, and the focus coming back from it would otherwise
                                       // run action again.
                                       QObject::disconnect(*connection);
                                       action();
                                   });
}

}  // namespace

PlotDocumentMenu::PlotDocumentMenu(QWidget& window, QMenu& fileMenu, QAction& exitItem,
                                   PlotDocumentForm& form)
    : QObject(&window), window_(window), form_(form) {
    setObjectName(QStringLiteral("plotDocument"));
    Open1 = menuItem(&fileMenu, &exitItem, "Open1", "Open…", QKeySequence::Open);
    Save1 = menuItem(&fileMenu, &exitItem, "Save1", "Save", QKeySequence::Save);
    SaveAs1 = menuItem(&fileMenu, &exitItem, "SaveAs1", "Save As…", QKeySequence::SaveAs);
    fileMenu.insertSeparator(&exitItem);
    connect(Open1, &QAction::triggered, this, &PlotDocumentMenu::openClick);
    connect(Save1, &QAction::triggered, this, &PlotDocumentMenu::saveClick);
    connect(SaveAs1, &QAction::triggered, this, &PlotDocumentMenu::saveAsClick);
}

PlotDocument PlotDocumentMenu::document() const {
    return form_.plotDocument();
}

void PlotDocumentMenu::apply(const PlotDocument& doc) {
    form_.applyPlotDocument(doc);
}

bool PlotDocumentMenu::openFile(const QString& path) {
    PlotDocument doc;
    const bool read = runHandler(&window_, [&] {
        try {
            doc = readPlotFile(fileNameBytes(path).toStdString());
        } catch (const PlotFileError& e) {
            // Rethrown inside the handler so that the error shown names the file.
            throw PlotFileError(path.toStdString() + ": " + e.what());
        }
    });
    // Nothing has touched the form yet, so a failed read leaves the boxes and the current file as
    // they were.
    if (!read) return false;
    apply(doc);
    // Read back from the form, not copied from doc: a formula file fills only part of the
    // document, and comparing against doc could report changes at once.
    savedDocument_ = document();
    currentFile_ = doc.formulasOnly ? QString() : path;
    lastFolder_ = QFileInfo(path).absolutePath();
    return true;
}

bool PlotDocumentMenu::saveFile(const QString& path) {
    const std::string content = serializePlotFile(document());
    const bool saved = runHandler(&window_, [&] {
        writeFileAtomically(path, [&](QIODevice& device) {
            // A short write answers false, just as an error's -1 does.
            return device.write(content.data(), static_cast<qint64>(content.size())) ==
                   static_cast<qint64>(content.size());
        });
    });
    if (!saved) return false;
    savedDocument_ = document();
    currentFile_ = path;
    lastFolder_ = QFileInfo(path).absolutePath();
    return true;
}

// An empty answer means the user gave no name, and the callers then stop.
QString PlotDocumentMenu::askFileName(bool save) {
    const QString folder = lastFolder_.isEmpty() ? QDir::currentPath() : lastFolder_;
    // The current file wins over the folder; without one, saving offers rajz.zplot in the folder
    // and opening just the folder.
    const QString suggested =
        !currentFile_.isEmpty()
            ? currentFile_
            : (save ? QDir(folder).filePath(QString::fromLatin1(kDefaultPlotName)) : folder);
    QFileDialog dialog(
        &window_,
        uiText(save ? messages::windows::kSavePlotCaption : messages::windows::kOpenPlotCaption),
        suggested, uiText(messages::windows::kPlotFileFilter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QString::fromLatin1(kPlotFileSuffix));
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

bool PlotDocumentMenu::changedSinceOpenOrSave() const {
    return document() != savedDocument_;
}

bool PlotDocumentMenu::mayReplaceBoxes() {
    if (!changedSinceOpenOrSave()) return true;
    QMessageBox box(QMessageBox::Question, messageBoxCaption(),
                    uiText(messages::unsaved::kQuestion),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &window_);
    box.button(QMessageBox::Save)->setText(uiText(messages::unsaved::kSave));
    box.button(QMessageBox::Discard)->setText(uiText(messages::unsaved::kDiscard));
    box.button(QMessageBox::Cancel)->setText(uiText(messages::unsaved::kCancel));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Save:
            // Saving may itself be cancelled at the name dialog or fail, and then the boxes must
            // not be replaced.
            return saveClick();
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

// The snapshot is left alone, so formulas that differ from it count as an unsaved change.
void PlotDocumentMenu::applyFormulas(const std::string& formulas) {
    PlotDocument doc;
    doc.formulas = formulas;
    doc.formulasOnly = true;
    apply(doc);
}

void PlotDocumentMenu::openClick() {
    if (!mayReplaceBoxes()) return;
    const QString path = askFileName(false);
    if (!path.isEmpty()) openFile(path);
}

bool PlotDocumentMenu::saveClick() {
    if (currentFile_.isEmpty()) return saveAsClick();
    return saveFile(currentFile_);
}

bool PlotDocumentMenu::saveAsClick() {
    const QString path = askFileName(true);
    return !path.isEmpty() && saveFile(path);
}

PlotDocumentMenu* installPlotDocument(QWidget& window, QMenu& fileMenu, QAction& exitItem,
                                      PlotDocumentForm& form) {
    return new PlotDocumentMenu(window, fileMenu, exitItem, form);
}

void fillFormulasAtStartup(PlotDocumentMenu& menu, const std::string& formulas) {
    // formulas is captured by value because the lambda runs after this call has returned.
    atFirstActivation(menu, [&menu, formulas] { menu.applyFormulas(formulas); });
}

void openAtStartup(PlotDocumentMenu& menu, const QString& path) {
    atFirstActivation(menu, [&menu, path] {
        if (menu.mayReplaceBoxes()) menu.openFile(path);
    });
}

}  // namespace zentorak
