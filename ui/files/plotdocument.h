#pragma once
// Plot files in the main window: File, "Open…" (Ctrl+O), "Save" (Ctrl+S) and "Save As…" above
// "Exit". A plot file holds every box and choice of the main window and the plot settings
// (sampling/plotfile.h). The current file and the last folder are remembered for the run only.

#include <QObject>
#include <QString>

#include "document/plotfile.h"

class QAction;

namespace zentorak {

class TForm1;

class PlotDocumentMenu : public QObject {
    Q_OBJECT

  public:
    // Adds the three items to form's File menu, above "Exit".
    explicit PlotDocumentMenu(TForm1& form);

    QAction* Open1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;

    // The menu items: Open and Save As ask for a name; Save asks only when there is no current
    // plot file.
    void openClick();
    void saveClick();
    void saveAsClick();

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

  private:
    QString askFileName(bool save);

    TForm1& form_;
    QString currentFile_;
    QString lastFolder_;
};

// Adds the plot file items to the main window's File menu; the object is a child of form.
PlotDocumentMenu* installPlotDocument(TForm1& form);

// "zentorak FILE": opens FILE once the main window's first activation has set the default
// settings, so that the file's settings stay. Call before the main window is shown.
void openAtStartup(TForm1& form, const QString& path);

}  // namespace zentorak
