/*
 * Moves a plot between the main window's widgets and a plot file, and adds the File menu entries
 * that do it. Opening reads the file into a PlotDocument and then spreads it over the form; saving
 * collects the form into a PlotDocument, serializes it and writes it out. The menu clicks and the
 * start-up open both end in openFile or saveFile, which share the remembered file and folder that
 * the file dialog starts from.
 */
#include "ui/plotdocument.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QWindow>
#include <memory>

#include "ui/atomicwrite.h"
#include "ui/errorbox.h"
#include "ui/filenames.h"
#include "ui/mainwin.h"

namespace zentorak {

namespace {

constexpr char kPlotFileSuffix[] = "zplot";
constexpr char kPlotFileFilter[] = "Zentorak rajz (*.zplot);;Szövegfájl (*.txt);;Minden fájl (*)";
constexpr char kDefaultPlotName[] = "rajz.zplot";

// The menu owns the action. Each call inserts directly before the same entry, so successive calls
// appear in call order: Open, Save, Save As, then Exit.
QAction* menuItem(QMenu* menu, QAction* before, const char* objectName, const char* text,
                  QKeySequence::StandardKey key) {
    auto* action = new QAction(QString::fromUtf8(text), menu);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setShortcut(key);
    menu->insertAction(before, action);
    return action;
}

std::string text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

}  // namespace

// The form is the QObject parent and so deletes this object; openAtStartup also relies on that to
// find it with findChild.
PlotDocumentMenu::PlotDocumentMenu(TForm1& form) : QObject(&form), form_(form) {
    setObjectName(QStringLiteral("plotDocument"));
    Open1 = menuItem(form.File1, form.Exit1, "Open1", "Open…", QKeySequence::Open);
    Save1 = menuItem(form.File1, form.Exit1, "Save1", "Save", QKeySequence::Save);
    SaveAs1 = menuItem(form.File1, form.Exit1, "SaveAs1", "Save As…", QKeySequence::SaveAs);
    form.File1->insertSeparator(form.Exit1);
    connect(Open1, &QAction::triggered, this, &PlotDocumentMenu::openClick);
    connect(Save1, &QAction::triggered, this, &PlotDocumentMenu::saveClick);
    connect(SaveAs1, &QAction::triggered, this, &PlotDocumentMenu::saveAsClick);
}

// The number boxes are taken as typed, without parsing, so a half-finished entry is saved as it
// stands. Label count and plot size come from the form's state, not from a box.
PlotDocument PlotDocumentMenu::document() const {
    PlotDocument doc;
    doc.from = text(form_.Edit2);
    doc.to = text(form_.Edit3);
    doc.samples = text(form_.Edit4);
    doc.ymin = text(form_.Edit5);
    doc.ymax = text(form_.Edit6);
    doc.autoRange = form_.CheckBox1->isChecked();
    doc.radian = form_.RadioButton1->isChecked();
    doc.labelCount = form_.state.labelCount;
    doc.plotWidth = form_.state.plotWidth;
    doc.plotHeight = form_.state.plotHeight;
    doc.formulas = form_.Memo1->toPlainText().toStdString();
    return doc;
}

void PlotDocumentMenu::apply(const PlotDocument& doc) {
    form_.Memo1->setPlainText(QString::fromStdString(doc.formulas));
    // A formulas-only document carries no settings, so the ranges, the angle unit and the plot
    // size on the form stay as they were.
    if (doc.formulasOnly) return;
    form_.Edit2->setText(QString::fromStdString(doc.from));
    form_.Edit3->setText(QString::fromStdString(doc.to));
    form_.Edit4->setText(QString::fromStdString(doc.samples));
    form_.Edit5->setText(QString::fromStdString(doc.ymin));
    form_.Edit6->setText(QString::fromStdString(doc.ymax));
    form_.CheckBox1->setChecked(doc.autoRange);  // its click handler enables the range boxes
    (doc.radian ? form_.RadioButton1 : form_.RadioButton2)->setChecked(true);
    form_.state.labelCount = doc.labelCount;
    form_.state.plotWidth = doc.plotWidth;
    form_.state.plotHeight = doc.plotHeight;
}

bool PlotDocumentMenu::openFile(const QString& path) {
    PlotDocument doc;
    // Reading goes into a local document first, so a failed read leaves the form, currentFile_ and
    // lastFolder_ untouched.
    const bool read = runHandler(&form_, [&] {
        try {
            doc = readPlotFile(fileNameBytes(path).toStdString());
        } catch (const PlotFileError& e) {
            throw PlotFileError(path.toStdString() + ": " + e.what());
        }
    });
    if (!read) return false;
    apply(doc);
    // After a formulas-only file there is no current file, so the next Save asks for a name
    // instead of replacing that file with a full plot document.
    currentFile_ = doc.formulasOnly ? QString() : path;
    lastFolder_ = QFileInfo(path).absolutePath();
    return true;
}

bool PlotDocumentMenu::saveFile(const QString& path) {
    const std::string content = serializePlotFile(document());
    const bool saved = runHandler(&form_, [&] {
        writeFileAtomically(path, [&](QIODevice& device) {
            // A short write counts as a failure: the result is true only when every byte was
            // accepted.
            return device.write(content.data(), static_cast<qint64>(content.size())) ==
                   static_cast<qint64>(content.size());
        });
    });
    if (!saved) return false;
    // Set only after a successful write, so after a failed Save As the next Save still goes to the
    // earlier file.
    currentFile_ = path;
    lastFolder_ = QFileInfo(path).absolutePath();
    return true;
}

QString PlotDocumentMenu::askFileName(bool save) {
    const QString folder = lastFolder_.isEmpty() ? QDir::currentPath() : lastFolder_;
    // With a current file the dialog starts on it. Otherwise saving proposes rajz.zplot in the
    // last folder, and opening just shows that folder.
    const QString suggested =
        !currentFile_.isEmpty()
            ? currentFile_
            : (save ? QDir(folder).filePath(QString::fromLatin1(kDefaultPlotName)) : folder);
    QFileDialog dialog(&form_, QString::fromUtf8(save ? "Rajz mentése" : "Rajz megnyitása"),
                       suggested, QString::fromUtf8(kPlotFileFilter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without a suffix gets this one: "sin" is returned as "sin.zplot".
        dialog.setDefaultSuffix(QString::fromLatin1(kPlotFileSuffix));
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // An empty string tells the callers that the dialog was cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

void PlotDocumentMenu::openClick() {
    const QString path = askFileName(false);
    if (!path.isEmpty()) openFile(path);
}

void PlotDocumentMenu::saveClick() {
    if (currentFile_.isEmpty())
        saveAsClick();
    else
        saveFile(currentFile_);
}

void PlotDocumentMenu::saveAsClick() {
    const QString path = askFileName(true);
    if (!path.isEmpty()) saveFile(path);
}

PlotDocumentMenu* installPlotDocument(TForm1& form) {
    return new PlotDocumentMenu(form);
}

void openAtStartup(TForm1& form, const QString& path) {
    // The activation tracker heard of focus changes before this connection was made, so the
    // main window's first activation (which sets the default settings) has run when this does.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &form,
                                   [&form, path, connection](QWindow* w) {
                                       // The null test matters: before the form has a native
                                       // window its handle is null too, and a loss of focus would
                                       // pass for its activation.
                                       if (w == nullptr || w != form.windowHandle()) return;
                                       // Disconnected before the file is opened, so that later
                                       // focus changes, including any during openFile, do not open
                                       // it again.
                                       QObject::disconnect(*connection);
                                       if (auto* menu = form.findChild<PlotDocumentMenu*>())
                                           menu->openFile(path);
                                   });
}

}  // namespace zentorak
