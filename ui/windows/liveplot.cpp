#include "ui/windows/liveplot.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <utility>

#include "runtime/messages.h"
#include "sampling/formsnapshot.h"
#include "ui/desktop/viewoptions.h"
#include "ui/uitext.h"
#include "ui/windows/fvnev.h"
#include "ui/windows/kirajzol.h"
#include "ui/windows/mainwin.h"
#include "ui/windows/settings.h"
#include "view/xinterval.h"

namespace zentorak {

// What a run gives the GUI thread: the curves with the numbers the picture needs, or why not.
struct LiveOutcome {
    std::unique_ptr<nagylista> curves;
    PlotState numbers;  // step, ymin and ymax of the curves
    XInterval x;        // the interval, ordered
    bool cancelled = false;
    std::optional<Failure> failure;
};

namespace {

// The window's progress bar refuses a maximum below its minimum with this message; a snapshot's
// bar says the same.
std::string barRefusal() {
    return messages::withText(messages::kPropertyOutOfRange, "QProgressBar");
}

// The run of one change, on whichever thread: samples the form's inputs as "Ok" does, with the
// typed value range in place and the interval as it was ordered and written back.
void sampleInto(MainForm& form, LiveOutcome& outcome) {
    outcome.curves = sampleBoxes(form, outcome.numbers);
    applyManualRange(form, outcome.numbers);
    outcome.x = parseXInterval(form.boxText(Box::Edit2), form.boxText(Box::Edit3));
}

// The run of a snapshot on a pool thread: every ending is an outcome, none an exception.
void runSnapshot(FormSnapshot& form, LiveOutcome& outcome) {
    outcome.failure = failureOf([&] {
        try {
            sampleInto(form, outcome);
        } catch (const RunCancelled&) {
            outcome.cancelled = true;
        }
    });
    if (outcome.failure) outcome.curves.reset();
}

// Puts the outcome's curves in place with what the run wrote beside them; the window's own
// settings (sizes, label count, flags) stay as they are.
void adoptCurves(PlotState& state, LiveOutcome& outcome) {
    state.step = outcome.numbers.step;
    state.ymin = outcome.numbers.ymin;
    state.ymax = outcome.numbers.ymax;
    state.curveFormulas = std::move(outcome.numbers.curveFormulas);
    state.curveRadian = outcome.numbers.curveRadian;
    replaceCurves(state, std::move(outcome.curves));
}

QString failureText(const Failure& failure) {
    const QString message = QString::fromStdString(failure.message);
    if (!failure.place) return message;
    return uiText(messages::windows::kLiveFailure)
        .arg(message, QString::fromStdString(placeText(*failure.place)));
}

QAction* livePlotItem(QMenu& settingsMenu) {
    for (QAction* item : settingsMenu.actions())
        if (item->text() == QLatin1String("Live plot")) return item;
    return nullptr;
}

}  // namespace

LivePlot::LivePlot(TForm1& form, TForm2& plotWindow, TForm3& settings, TForm4& legend)
    : form_(form), plotWindow_(plotWindow), legend_(legend) {
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    connect(&pause_, &QTimer::timeout, this, &LivePlot::startRun);
    pool_.setMaxThreadCount(1);
    form_.liveOk = [this] { return okClicked(); };
    form_.LiveStatus->setVisible(viewOptions().livePlot);
    if (QAction* item = livePlotItem(*form_.Settings1))
        connect(item, &QAction::toggled, form_.LiveStatus, &QLabel::setVisible);
    connect(&plotWindow_, &QDialog::finished, this, &LivePlot::closed);
    form_.installEventFilter(this);
    watchInputs(settings);
}

LivePlot::~LivePlot() {
    cancelRun();
    pool_.waitForDone();
    if (open_) replaceCurves(form_.state, nullptr);
}

bool LivePlot::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_ && event->type() == QEvent::Close && open_) plotWindow_.close();
    return false;
}

void LivePlot::watchInputs(TForm3& settings) {
    const auto change = [this] { changed(); };
    connect(form_.Memo1, &QPlainTextEdit::textChanged, this, change);
    for (QLineEdit* box : {form_.Edit2, form_.Edit3, form_.Edit4, form_.Edit5, form_.Edit6})
        connect(box, &QLineEdit::textChanged, this, change);
    connect(form_.CheckBox1, &QCheckBox::toggled, this, change);
    connect(form_.RadioButton1, &QRadioButton::toggled, this, change);
    // New settings: the window takes the new size at once, and the labels come with the change.
    connect(&settings, &QDialog::accepted, this, [this] {
        if (!open_) return;
        runHandler(&plotWindow_, [this] { plotWindow_.FormActivate(); });
        changed();
    });
}

bool LivePlot::okClicked() {
    // A plot opened live stays live until it closes, also when the option is switched off.
    if (!viewOptions().livePlot && !open_) return false;
    pause_.stop();
    cancelRun();
    runHandler(&form_, [this] {
        LiveOutcome outcome;
        outcome.numbers = form_.state;
        {
            // The run writes the ordered interval back: that is no change of the user's.
            const bool wasQuiet = std::exchange(quiet_, true);
            const auto restore = qScopeGuard([&] { quiet_ = wasQuiet; });
            sampleInto(form_, outcome);
        }
        if (!plotWindow_.isVisible()) {
            adoptCurves(form_.state, outcome);
            form_.state.resizeArmed = false;
            form_.state.legendShown = false;
            open_ = true;
            plotWindow_.setLive(true);
            plotWindow_.show();  // its activation draws it
        } else {
            install(outcome);
        }
        showFailure(std::nullopt);
    });
    return true;
}

void LivePlot::changed() {
    if (!open_ || quiet_) return;
    cancelRun();  // whatever it was drawing is out of date now
    pause_.start();
}

void LivePlot::redrawNow() {
    if (!pause_.isActive()) return;
    pause_.stop();
    startRun();
}

void LivePlot::cancelRun() {
    ++generation_;
    running_ = false;
    if (run_) run_->cancel();
    run_.reset();
}

void LivePlot::startRun() {
    if (!open_) return;
    cancelRun();
    auto snapshot = std::make_shared<FormSnapshot>(form_, barRefusal());
    auto outcome = std::make_shared<LiveOutcome>();
    outcome->numbers = form_.state;
    outcome->numbers.curves = nullptr;  // the run makes its own; the window's stay put
    run_ = snapshot;
    running_ = true;
    pool_.clear();  // runs of older changes that have not started never start
    const std::uint64_t generation = generation_;
    pool_.start([this, snapshot, outcome, generation] {
        runSnapshot(*snapshot, *outcome);
        QMetaObject::invokeMethod(
            this, [this, outcome, generation] { finish(generation, outcome); },
            Qt::QueuedConnection);
    });
}

void LivePlot::finish(std::uint64_t generation, const std::shared_ptr<LiveOutcome>& outcome) {
    if (generation != generation_ || !open_ || outcome->cancelled) return;
    running_ = false;
    run_.reset();
    showFailure(outcome->failure ? outcome->failure : failureOf([&] { install(*outcome); }));
    if (failure_)
        emit failed();
    else
        emit redrawn();
}

void LivePlot::install(LiveOutcome& outcome) {
    adoptCurves(form_.state, outcome);
    // Drawn on a blank picture of the same size, as a zoom step draws.
    form_.plotBitmap.fill(Qt::white);
    plotWindow_.kirajzol(outcome.x);
    if (legend_.isVisible()) legend_.FormActivate();
}

void LivePlot::showFailure(const std::optional<Failure>& failure) {
    failure_ = failure;
    form_.LiveStatus->setText(failure ? failureText(*failure) : QString());
    plotWindow_.setOutOfDate(failure.has_value());
}

void LivePlot::closed() {
    if (!open_) return;
    open_ = false;
    pause_.stop();
    cancelRun();
    plotWindow_.setLive(false);
    showFailure(std::nullopt);
    replaceCurves(form_.state, nullptr);  // the curves of the closed plot
}

}  // namespace zentorak
