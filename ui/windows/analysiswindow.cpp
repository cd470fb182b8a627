#include "ui/windows/analysiswindow.h"

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <thread>
#include <variant>

#include "analysis/analysisrun.h"
#include "analysis/analysistext.h"
#include "ui/plot/plotcolors.h"

namespace zentorak {

namespace {

// How long a run may take before the window shows that it is busy: a quick analysis shows no
// flicker of a progress bar.
constexpr int kBusyDelayMs = 300;
constexpr QSize kSize(520, 440);

QString escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

// One section as HTML: its title in the curve's colour (the intersections in black).
QString sectionHtml(const AnalysisSection& section) {
    const QColor colour = section.line > 0 ? QColor(curveRgb(section.line)) : QColor(Qt::black);
    QString html = QStringLiteral("<p><b style=\"color:%1\">%2</b>")
                       .arg(colour.name(), escaped(section.title));
    for (const std::string& row : section.rows)
        html += QStringLiteral("<br>&nbsp;&nbsp;") + escaped(row);
    return html + QStringLiteral("</p>");
}

}  // namespace

// One analysis on its own thread. The window outlives it: a new request or the window's end
// raises the cancel flag and joins the thread.
struct AnalysisWindow::Run {
    AnalysisRequest request;
    std::atomic<bool> cancel{false};
    std::variant<std::monostate, Analysis, std::string> outcome;  // nothing when cancelled
    std::thread thread;

    void work() {
        AnalysisLimits limits;
        limits.cancel = &cancel;
        try {
            outcome =
                analyseBoxes(request.formulas, request.from, request.to, request.radian, limits);
        } catch (const AnalysisCancelled&) {
        } catch (const AnalysisInputError& e) {
            outcome =
                e.line() ? std::to_string(*e.line()) + ". sor: " + e.what() : std::string(e.what());
        } catch (const std::exception& e) {
            outcome = std::string(e.what());
        }
    }
};

std::vector<MarkedPoint> markedPointsOf(const AnalysisRequest& request) {
    AnalysisLimits limits;
    limits.evaluations = 20000;
    limits.points = 1000;
    return markedPoints(
        analyseBoxes(request.formulas, request.from, request.to, request.radian, limits));
}

AnalysisWindow::AnalysisWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("AnalysisWindow"));
    setWindowTitle(QString::fromUtf8("Függvényvizsgálat"));
    resize(kSize);

    view_ = new QTextBrowser(this);
    view_->setObjectName(QStringLiteral("AnalysisView"));
    // The view takes no focus, so that Ctrl+C reaches the window and copies everything.
    view_->setFocusPolicy(Qt::NoFocus);
    status_ = new QLabel(this);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 0);  // busy: an analysis has no known end
    cancelButton_ = new QPushButton(QString::fromUtf8("Mégse"), this);

    auto* busyRow = new QHBoxLayout;
    busyRow->addWidget(status_, 1);
    busyRow->addWidget(progress_, 1);
    busyRow->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addLayout(busyRow);
    progress_->hide();
    cancelButton_->hide();

    busyDelay_ = new QTimer(this);
    busyDelay_->setSingleShot(true);
    busyDelay_->setInterval(kBusyDelayMs);
    connect(busyDelay_, &QTimer::timeout, this, &AnalysisWindow::showBusy);
    connect(cancelButton_, &QPushButton::clicked, this, &AnalysisWindow::cancel);
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this,
            [this] { QGuiApplication::clipboard()->setText(text_); });
}

AnalysisWindow::~AnalysisWindow() {
    stopRun();
}

bool AnalysisWindow::busy() const {
    return run_ != nullptr;
}

void AnalysisWindow::analyse(const AnalysisRequest& request) {
    if (request_ == request) return;
    stopRun();
    request_ = request;
    auto run = std::make_shared<Run>();
    run->request = request;
    run_ = run;
    status_->clear();
    busyDelay_->start();
    run->thread = std::thread([this, run] {
        run->work();
        // Delivered on the window's thread; a run stopped meanwhile is no longer run_.
        QMetaObject::invokeMethod(
            this, [this, run] { finish(run); }, Qt::QueuedConnection);
    });
}

void AnalysisWindow::cancel() {
    if (!run_) return;
    stopRun();
    request_.reset();  // the same request again starts anew
    showText({}, {});
    status_->setText(QString::fromUtf8("A vizsgálat megszakítva."));
    emit finished();
}

void AnalysisWindow::stopRun() {
    busyDelay_->stop();
    progress_->hide();
    cancelButton_->hide();
    if (!run_) return;
    run_->cancel = true;
    run_->thread.join();
    run_.reset();
}

void AnalysisWindow::showBusy() {
    status_->setText(QString::fromUtf8("Vizsgálat folyamatban…"));
    progress_->show();
    cancelButton_->show();
}

void AnalysisWindow::finish(const std::shared_ptr<Run>& run) {
    if (run != run_) return;  // a stopped run's late word
    stopRun();
    status_->clear();
    if (const auto* message = std::get_if<std::string>(&run->outcome)) {
        showText(escaped(*message), QString::fromStdString(*message));
    } else if (const auto* analysis = std::get_if<Analysis>(&run->outcome)) {
        const std::vector<AnalysisSection> sections = analysisSections(*analysis);
        QString html;
        for (const AnalysisSection& section : sections)
            html += sectionHtml(section);
        showText(html, QString::fromStdString(analysisText(sections)));
    }
    emit finished();
}

void AnalysisWindow::showText(const QString& html, const QString& plain) {
    view_->setHtml(html);
    text_ = plain;
}

}  // namespace zentorak
