#pragma once
// Plot files in the main window: File, "Open…" (Ctrl+O), "Save" (Ctrl+S) and "Save As…" above
// "Exit". A plot file holds every box and choice of the main window and the plot settings
// (document/plotfile.h). The current file and the last folder are remembered for the run only.

#include <QObject>
#include <QString>
#include <string>

#include "document/plotfile.h"

class QAction;
class QMenu;
class QWidget;

namespace zentorak {

// What the plot file menu needs of the main window, and nothing more: its boxes, choices and
// plot settings as a document, and putting a document back.
class PlotDocumentForm {
  public:
    virtual PlotDocument plotDocument() const = 0;
    // A formula file (formulasOnly) fills the formula box only.
    virtual void applyPlotDocument(const PlotDocument& doc) = 0;

  protected:
    ~PlotDocumentForm() = default;
};

class PlotDocumentMenu : public QObject {
    Q_OBJECT

  public:
    // Adds the three items to fileMenu, above exitItem. The dialogs and the error box belong to
    // window, whose child the menu object becomes; the boxes are read and filled through form.
    PlotDocumentMenu(QWidget& window, QMenu& fileMenu, QAction& exitItem, PlotDocumentForm& form);

    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;

    // The menu items: Open and Save As ask for a name; Save asks only when there is no current
    // plot file. Open first asks whether to save boxes changed since the last open or save.
    // Save and Save As return whether the boxes were saved.
    void openClick();
    bool saveClick();
    bool saveAsClick();

    // True when the boxes, choices or settings differ from what was last opened or saved (from
    // the starting window before either).
    bool changedSinceOpenOrSave() const;
    // Before the boxes are replaced: true when nothing changed, or when the user saves the
    // changes or discards them; false when the user cancels (or the save fails).
    bool mayReplaceBoxes();
    // Fills the formula box with formulas, as a plain formula file would.
    void applyFormulas(const std::string& formulas);

    // Fills the boxes from the file at path; a file that cannot be read, or is not a plot file or
    // a formula file, is shown in the error box and leaves every box as it was. A plot file
    // becomes the current file; a plain formula file fills the formula box only and does not
    // (Save then asks for a name, so that it is never overwritten in another format).
    bool openFile(const QString& path);
    // Writes the boxes as a plot file at path (atomically) and makes it the current file; a
    // failure is shown in the error box and changes nothing.
    bool saveFile(const QString& path);

    // The boxes, choices and settings of the main window, and putting them back.
    PlotDocument document() const;
    void apply(const PlotDocument& doc);

    const QString& currentFile() const { return currentFile_; }
    QWidget& window() const { return window_; }

  private:
    QString askFileName(bool save);

    QWidget& window_;
    PlotDocumentForm& form_;
    QString currentFile_;
    QString lastFolder_;
    PlotDocument savedDocument_;  // as last opened or saved; the starting window before
};

// Adds the plot file items to a main window's File menu, above exitItem; the object is a child of
// window.
PlotDocumentMenu* installPlotDocument(QWidget& window, QMenu& fileMenu, QAction& exitItem,
                                      PlotDocumentForm& form);

// "zentorak -e TEXT": fills the formula box with formulas at the same moment as openAtStartup.
void fillFormulasAtStartup(PlotDocumentMenu& menu, const std::string& formulas);

// "zentorak FILE": opens FILE once the menu's window has been activated for the first time (its
// first activation sets the default settings, so that the file's settings stay). Call before the
// window is shown.
void openAtStartup(PlotDocumentMenu& menu, const QString& path);

}  // namespace zentorak
