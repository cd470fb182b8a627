#pragma once
// The "Függvényvizsgálat" window: the proven analysis of what the main window's boxes hold, one
// section a formula line in its curve colour, then the intersections. The analysis runs on a
// thread of its own, so the window never freezes; when it takes longer than a moment the window
// shows that it is busy and offers to cancel. Ctrl+C copies the whole analysis as text.

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/pointsofinterest.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTextBrowser;
class QTimer;

namespace zentorak {

// What the analysis is of: the formula box's text, the interval's two texts, the angle unit.
struct AnalysisRequest {
    std::string formulas;
    std::string from;
    std::string to;
    bool radian = true;
    bool operator==(const AnalysisRequest&) const = default;
};

// The marks of the "Points of interest" option for the request, with a smaller budget than the
// window's: they are worked out with every render. Raises the analysis's input errors.
std::vector<MarkedPoint> markedPointsOf(const AnalysisRequest& request);

class AnalysisWindow : public QWidget {
    Q_OBJECT

  public:
    explicit AnalysisWindow(QWidget* parent = nullptr);
    ~AnalysisWindow() override;

    // Analyses the request, unless it is the one already shown or under way; a run under way
    // for another request is cancelled.
    void analyse(const AnalysisRequest& request);
    // Stops the run under way; the window says that the analysis was cancelled.
    void cancel();

    bool busy() const;
    // The whole analysis (or the message in its place) as plain text, as Ctrl+C copies it.
    QString text() const { return text_; }
    QProgressBar* progressBar() const { return progress_; }
    QPushButton* cancelButton() const { return cancelButton_; }
    QTextBrowser* view() const { return view_; }

  signals:
    // A run has ended: with its analysis, its message, or cancelled.
    void finished();

  private:
    struct Run;
    void showBusy();
    void finish(const std::shared_ptr<Run>& run);
    void showText(const QString& html, const QString& plain);
    void stopRun();

    QTextBrowser* view_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QTimer* busyDelay_ = nullptr;
    std::shared_ptr<Run> run_;
    std::optional<AnalysisRequest> request_;
    QString text_;
};

}  // namespace zentorak
