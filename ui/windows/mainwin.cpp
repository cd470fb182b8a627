/*
 * Builds the main window in code and hands what the user enters to the sampling run, the plot
 * window and the analysis window. "Ok" refreshes an open analysis window and then starts the run,
 * which reads the boxes and shows the plot through the MainForm overrides. The plot window gets
 * references to state and plotBitmap, so both sides work on the same data. Entries stay text in
 * the boxes and are parsed when somebody asks for numbers. A plot document is a copy of the boxes
 * plus three numbers from state. The plot window and settings dialog come in through setForms, and
 * until then the handlers that open them do nothing.
 */
#include "ui/windows/mainwin.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "document/plotdefaults.h"
#include "ui/desktop/aboutbox.h"
#include "ui/desktop/activation.h"
#include "ui/desktop/errorbox.h"
#include "ui/desktop/formdesign.h"
#include "ui/desktop/helpwindow.h"
#include "ui/desktop/outersize.h"
#include "ui/desktop/viewoptions.h"
#include "ui/uitext.h"
#include "ui/windows/analysiswindow.h"
#include "ui/windows/kirajzol.h"
#include "ui/windows/progressbar.h"
#include "ui/windows/settings.h"

namespace zentorak {

namespace {

// x, y, width and height. The rightmost control, Memo1, ends at 8 + 441 = 449 and the lowest,
// ProgressBar1, at 256 + 17 = 273, so a control placed further out needs a larger window.
constexpr QRect kOuterGeometry(195, 118, 465, 340);
constexpr int kIntervalLabelPixels = 16;
constexpr int kRangeLabelPixels = 19;
constexpr int kCountLabelPixels = 13;

// Tab enters a group of radio buttons at its selected button only: a radio button is a tab stop
// while it is checked.
void tabStopWhileChecked(QRadioButton* button) {
    const auto follow = [button](bool checked) {
        button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    };
    // toggled reports changes only, so the state the button has now is applied by hand.
    follow(button->isChecked());
    QObject::connect(button, &QRadioButton::toggled, button, follow);
}

}  // namespace

// The order matters: the tab order and the connections need the controls and actions to exist, and
// connecting last keeps the initial setChecked calls from running handlers.
TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Zentorak"));
    setFont(designFont());
    placeControls();
    setTabOrders();
    addMenus();
    connectHandlers();
    setOuterGeometry(this, kOuterGeometry);
    FormCreate();
}

void TForm1::placeControls() {
    // Positions in the design are client-area positions: below the menu bar.
    auto* client = new QWidget(this);
    setCentralWidget(client);

    button1 = placeControl<QPushButton>(client, "button1", {360, 8, 75, 25}, "Ok");
    Edit2 = placeControl<QLineEdit>(client, "Edit2", {16, 8, 41, 21}, plotdefaults::kFrom);
    Label1 = placeLabel(client, "Label1", {64, 8, 81, 20}, QStringLiteral("intervallum"),
                        kIntervalLabelPixels);
    Edit3 = placeControl<QLineEdit>(client, "Edit3", {152, 8, 41, 21}, plotdefaults::kTo);
    Edit5 = placeControl<QLineEdit>(client, "Edit5", {208, 8, 41, 21});
    Label5 = placeLabel(client, "Label5", {256, 8, 12, 24}, QStringLiteral("Y"), kRangeLabelPixels);
    Edit6 = placeControl<QLineEdit>(client, "Edit6", {280, 8, 41, 21});
    CheckBox1 = placeControl<QCheckBox>(client, "CheckBox1", {264, 40, 169, 25},
                                        uiText(messages::windows::kAutoRangeLabel));
    Label4 = placeLabel(client, "Label4", {16, 64, 121, 16},
                        uiText(messages::windows::kSampleCountLabel), kCountLabelPixels);
    Edit4 = placeControl<QLineEdit>(client, "Edit4", {152, 64, 89, 21}, plotdefaults::kSamples);
    // The two radio buttons share a parent, which makes them exclusive: checking one unchecks the
    // other, so reading RadioButton1 alone tells the angle unit.
    RadioButton1 = placeControl<QRadioButton>(client, "RadioButton1", {264, 72, 57, 17}, "Radian");
    RadioButton2 = placeControl<QRadioButton>(client, "RadioButton2", {328, 72, 49, 17}, "Fok");
    Memo1 = placeControl<QPlainTextEdit>(client, "Memo1", {8, 96, 441, 145});
    ProgressBar1 = placeControl<QProgressBar>(client, "ProgressBar1", {96, 256, 281, 17});

    // Enter clicks the focused "Ok", as a push button with focus does on the desktop.
    button1->setAutoDefault(true);
    CheckBox1->setChecked(plotdefaults::kAutoRange);
    // CheckBox1Click is not connected yet, so the range boxes are set here to match the check box.
    Edit5->setEnabled(!plotdefaults::kAutoRange);
    Edit6->setEnabled(!plotdefaults::kAutoRange);
    (plotdefaults::kRadian ? RadioButton1 : RadioButton2)->setChecked(true);
    tabStopWhileChecked(RadioButton1);
    tabStopWhileChecked(RadioButton2);

    // The formula box wraps a long formula anywhere (a formula rarely has spaces), shows no
    // scroll bars, takes Enter as a new line and leaves Tab to move the focus.
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setTabChangesFocus(true);

    // The wrapper refers to ProgressBar1, so it is made after it. It is also destroyed first:
    // members go before the QWidget base deletes the child controls.
    progress_ = std::make_unique<QtProgressBar>(*ProgressBar1);
}

void TForm1::setTabOrders() {
    // Each call puts its second control right after its first, so the chain is built from front to
    // back. It differs from the order of creation, in which Edit5 and Edit6 come before Edit4.
    setTabOrder(button1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, CheckBox1);
    setTabOrder(CheckBox1, Edit5);
    setTabOrder(Edit5, Edit6);
    setTabOrder(Edit6, RadioButton1);
    setTabOrder(RadioButton1, RadioButton2);
    setTabOrder(RadioButton2, Memo1);
    button1->setFocus();
}

void TForm1::addMenus() {
    // The plot file items come above "Exit" when the program's windows are put together.
    File1 = menuBar()->addMenu(QStringLiteral("File"));
    File1->setObjectName(QStringLiteral("File1"));
    Exit1 = File1->addAction(QStringLiteral("Exit"));
    Exit1->setObjectName(QStringLiteral("Exit1"));
    Settings1 = menuBar()->addMenu(QStringLiteral("Settings"));
    Settings1->setObjectName(QStringLiteral("Settings1"));
    Options1 = Settings1->addAction(QStringLiteral("Options"));
    Options1->setObjectName(QStringLiteral("Options1"));
    addViewOptionItems(Settings1);
    Tools1 = menuBar()->addMenu(QStringLiteral("Tools"));
    Tools1->setObjectName(QStringLiteral("Tools1"));
    Analysis1 = Tools1->addAction(QString::fromUtf8("Analysis…"));
    Analysis1->setObjectName(QStringLiteral("Analysis1"));
    About1 = menuBar()->addMenu(QStringLiteral("Help"));
    About1->setObjectName(QStringLiteral("About1"));
    Help1 = About1->addAction(QStringLiteral("Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    About2 = About1->addAction(QStringLiteral("About"));
    About2->setObjectName(QStringLiteral("About2"));
}

void TForm1::connectHandlers() {
    connect(button1, &QPushButton::clicked, this, &TForm1::button1Click);
    // toggled, unlike clicked, is also emitted when code calls setChecked; applyPlotDocument
    // relies on that.
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    connect(Options1, &QAction::triggered, this, &TForm1::Options1Click);
    connect(Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    connect(Analysis1, &QAction::triggered, this, &TForm1::Analysis1Click);
    connect(Help1, &QAction::triggered, this, [this] { showHelpWindow(this); });
    connect(About2, &QAction::triggered, this, [this] { showAboutBox(this); });
    onFormActivate(this, [this] { FormActivate(); });
}

// Defined here because the header only forward-declares QtProgressBar, and unique_ptr needs the
// complete type to delete it.
TForm1::~TForm1() = default;

void TForm1::setForms(TForm2* plotWindow, TForm3* settingsDialog) {
    plotWindow_ = plotWindow;
    settingsDialog_ = settingsDialog;
}

void TForm1::FormCreate() {
    plotBitmap = QImage();
}

void TForm1::FormActivate() {
    state.labelCount = plotdefaults::kLabelCount;
    state.plotWidth = plotdefaults::kPlotWidth;
    state.plotHeight = plotdefaults::kPlotHeight;
}

void TForm1::button1Click() {
    // Comes before the run because the run can open the modal plot, and exec returns only when
    // that is closed.
    followAnalysis();
    runHandler(this, [this] { runSampling(*this, state); });
}

void TForm1::CheckBox1Click() {
    const bool manualRange = !CheckBox1->isChecked();
    Edit5->setEnabled(manualRange);
    Edit6->setEnabled(manualRange);
}

void TForm1::Options1Click() {
    if (settingsDialog_) settingsDialog_->exec();
}

void TForm1::Exit1Click() {
    close();
}

void TForm1::Analysis1Click() {
    // Made once and kept, so later calls reuse the window and leave it where the user has moved
    // it.
    if (!analysisWindow_) {
        analysisWindow_ = new AnalysisWindow(this);
        // Beside this window, not over its menu bar.
        analysisWindow_->move(frameGeometry().topRight() + QPoint(8, 0));
    }
    // Analysed before it is shown, so it does not appear with old content. raise and
    // activateWindow matter when it is already open behind another window, where show changes
    // nothing.
    analysisWindow_->analyse(analysisRequest());
    analysisWindow_->show();
    analysisWindow_->raise();
    analysisWindow_->activateWindow();
}

void TForm1::followAnalysis() {
    // A hidden window is skipped, as Analysis1Click analyses afresh before showing it again.
    if (analysisWindow_ && analysisWindow_->isVisible())
        analysisWindow_->analyse(analysisRequest());
}

AnalysisRequest TForm1::analysisRequest() const {
    // The interval goes over as text, so a half-typed number raises no error here.
    return {Memo1->toPlainText().toStdString(), boxText(Box::Edit2), boxText(Box::Edit3),
            radianChecked()};
}

PlotSource TForm1::plotSource() {
    // Holds references to two members and a lambda that captures this, so the result must not
    // outlive the window. The lambda parses the boxes at each call and so sees texts written after
    // the source was made.
    return {state, plotBitmap, [this] { return xInterval(); }};
}

XInterval TForm1::xInterval() const {
    return parseXInterval(Edit2->text().toStdString(), Edit3->text().toStdString());
}

// There is no default case, so a compiler can warn when Box gains a value that is not listed.
QLineEdit* TForm1::boxEdit(Box box) const {
    switch (box) {
        case Box::Edit2:
            return Edit2;
        case Box::Edit3:
            return Edit3;
        case Box::Edit4:
            return Edit4;
        case Box::Edit5:
            return Edit5;
        case Box::Edit6:
            return Edit6;
    }
    return Edit2;  // not reached: every Box is listed above
}

std::string TForm1::boxText(Box box) const {
    return boxEdit(box)->text().toStdString();
}

void TForm1::setBoxText(Box box, const std::string& text) {
    boxEdit(box)->setText(QString::fromStdString(text));
}

std::vector<std::string> TForm1::formulaLines() const {
    // Only typed line ends count: a long formula that the box wraps on screen is still one line in
    // toPlainText.
    return formulaLinesOf(Memo1->toPlainText().toStdString());
}

bool TForm1::radianChecked() const {
    return RadioButton1->isChecked();
}

bool TForm1::autoRangeChecked() const {
    return CheckBox1->isChecked();
}

PlotDocument TForm1::plotDocument() const {
    PlotDocument doc;
    // The boxes are copied as typed, without parsing, so an empty or invalid entry is kept too and
    // raises nothing.
    doc.from = boxText(Box::Edit2);
    doc.to = boxText(Box::Edit3);
    doc.samples = boxText(Box::Edit4);
    doc.ymin = boxText(Box::Edit5);
    doc.ymax = boxText(Box::Edit6);
    doc.autoRange = autoRangeChecked();
    doc.radian = radianChecked();
    doc.labelCount = state.labelCount;
    doc.plotWidth = state.plotWidth;
    doc.plotHeight = state.plotHeight;
    doc.formulas = Memo1->toPlainText().toStdString();
    return doc;
}

void TForm1::applyPlotDocument(const PlotDocument& doc) {
    Memo1->setPlainText(QString::fromStdString(doc.formulas));
    // A formulas-only document leaves the interval, ranges, angle unit and plot size as they are.
    if (doc.formulasOnly) return;
    setBoxText(Box::Edit2, doc.from);
    setBoxText(Box::Edit3, doc.to);
    setBoxText(Box::Edit4, doc.samples);
    setBoxText(Box::Edit5, doc.ymin);
    setBoxText(Box::Edit6, doc.ymax);
    // No signal comes when the value is unchanged, but then the range boxes are already in the
    // right state.
    CheckBox1->setChecked(doc.autoRange);  // its click handler enables the range boxes
    (doc.radian ? RadioButton1 : RadioButton2)->setChecked(true);
    state.labelCount = doc.labelCount;
    state.plotWidth = doc.plotWidth;
    state.plotHeight = doc.plotHeight;
}

ProgressBar& TForm1::progressBar() {
    return *progress_;
}

void TForm1::showPlotModal() {
    if (!plotWindow_) return;
    // The modal plot blocks every window but its own: while it is open the analysis window is
    // one of the plot's, so that it stays usable beside it.
    moveAnalysisWindowTo(plotWindow_);
    plotWindow_->exec();
    // Has to wait until exec returns. If the analysis window stayed with the plot window, it would
    // be hidden and destroyed along with it.
    moveAnalysisWindowTo(this);
}

void TForm1::moveAnalysisWindowTo(QWidget* owner) {
    if (!analysisWindow_) return;
    // Read before setParent, which hides the window and would make this false every time.
    const bool shown = analysisWindow_->isVisible();
    // The inner geometry: a window given a new parent is a new native window, which knows
    // its frame only once shown.
    const QRect place = analysisWindow_->geometry();
    // The flags are passed on because setParent with a parent alone clears the window flags, which
    // would turn the window into a control inside its owner.
    analysisWindow_->setParent(owner, analysisWindow_->windowFlags());
    analysisWindow_->setGeometry(place);
    // A window the user had closed stays closed.
    if (shown) analysisWindow_->show();
}

}  // namespace zentorak
