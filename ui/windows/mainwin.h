#pragma once
// The main window: formulas, interval, sample count, angle unit and value range; "Ok" runs a
// sampling run. Also holds the program-wide plot state and the plot bitmap.

#include <QImage>
#include <QMainWindow>
#include <memory>

#include "document/plotfile.h"
#include "sampling/plotstate.h"
#include "sampling/samplerun.h"
#include "ui/files/plotdocument.h"
#include "ui/windows/plotsource.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace zentorak {

class AnalysisWindow;
struct AnalysisRequest;
class TForm2;
class TForm3;
class QtProgressBar;

class TForm1 : public QMainWindow, public MainForm, public PlotDocumentForm {
    Q_OBJECT

  public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The other windows, created after this one at start-up.
    void setForms(TForm2* plotWindow, TForm3* settingsDialog);

    // The shared plot state.
    PlotState state;
    QImage plotBitmap;

    // What the plot window reads and writes of this window: the state, the bitmap, the interval
    // boxes and the formula lines.
    PlotSource plotSource();
    // The interval boxes Edit2 and Edit3 as numbers; raises the conversion errors.
    XInterval xInterval() const;

    // Controls, under their designer names.
    QPushButton* button1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QMenu* File1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Settings1 = nullptr;
    QAction* Options1 = nullptr;
    QMenu* Tools1 = nullptr;
    QAction* Analysis1 = nullptr;
    QMenu* About1 = nullptr;
    QAction* Help1 = nullptr;
    QAction* About2 = nullptr;

    // Handlers.
    void FormCreate();
    void FormActivate();
    void button1Click();
    void CheckBox1Click();
    void Options1Click();
    void Exit1Click();
    // "Analysis…": shows the one analysis window, analysing what the boxes hold now.
    void Analysis1Click();

    // The analysis window follows a new plot: an "Ok" or a zoom step. Nothing while it is closed.
    void followAnalysis();
    // What the boxes hold, as the analysis takes it.
    AnalysisRequest analysisRequest() const;
    // The analysis window, once "Analysis…" has made it.
    AnalysisWindow* analysisWindow() const { return analysisWindow_; }

    // MainForm, for the sampling run.
    std::string boxText(Box box) const override;
    void setBoxText(Box box, const std::string& text) override;
    std::vector<std::string> formulaLines() const override;
    bool radianChecked() const override;
    bool autoRangeChecked() const override;
    ProgressBar& progressBar() override;
    void showPlotModal() override;

    // PlotDocumentForm, for the plot file menu.
    PlotDocument plotDocument() const override;
    void applyPlotDocument(const PlotDocument& doc) override;

  private:
    // The constructor's parts, in order.
    void placeControls();
    void setTabOrders();
    void addMenus();
    void connectHandlers();

    QLineEdit* boxEdit(Box box) const;
    // Gives the analysis window (when made) to another owner window, where it stays.
    void moveAnalysisWindowTo(QWidget* owner);

    TForm2* plotWindow_ = nullptr;
    TForm3* settingsDialog_ = nullptr;
    std::unique_ptr<QtProgressBar> progress_;
    AnalysisWindow* analysisWindow_ = nullptr;  // a child window, made on first use
};

}  // namespace zentorak
