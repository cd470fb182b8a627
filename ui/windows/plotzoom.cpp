#include "ui/windows/plotzoom.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWheelEvent>
#include <memory>

#include "runtime/numtext.h"
#include "ui/desktop/errorbox.h"
#include "ui/desktop/outersize.h"
#include "ui/plot/plotview.h"
#include "ui/windows/kirajzol.h"
#include "view/plotmapping.h"
#include "view/xinterval.h"

namespace zentorak {

namespace {

// Keys with Ctrl, Alt or Meta belong to other actions of the window.
bool plainKey(const QKeyEvent* key) {
    return (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
}

// New curves on trial: state.curves refers to them until the render has succeeded; the previous
// curves come back when the trial ends without keep(), and are released when it is kept.
class CurvesOnTrial {
  public:
    CurvesOnTrial(PlotState& state, std::unique_ptr<nagylista> fresh)
        : state_(state), previous_(state.curves), fresh_(std::move(fresh)) {
        state_.curves = fresh_.get();
    }
    ~CurvesOnTrial() {
        if (fresh_) state_.curves = previous_;
    }
    CurvesOnTrial(const CurvesOnTrial&) = delete;
    CurvesOnTrial& operator=(const CurvesOnTrial&) = delete;

    void keep() {
        state_.curves = previous_;
        replaceCurves(state_, std::move(fresh_));
    }

  private:
    PlotState& state_;
    nagylista* previous_;
    std::unique_ptr<nagylista> fresh_;
};

}  // namespace

PlotZoom::PlotZoom(TForm2& window, MainForm& form, PlotState& state, QImage& plotBitmap)
    : QObject(&window), window_(window), form_(form), state_(state), plotBitmap_(plotBitmap) {
    window_.installEventFilter(this);
    // The mouse target gets the wheel first; Qt passes only a real turn on to the window.
    window_.Image1->installEventFilter(this);
}

bool PlotZoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && (watched == &window_ || watched == window_.Image1)) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint at =
            static_cast<QWidget*>(watched)->mapTo(&window_, wheel->position().toPoint());
        wheelAt(at, wheel->angleDelta().y());
        return true;
    }
    if (watched != &window_) return false;
    switch (event->type()) {
        case QEvent::Show:
            opened_ = boxTexts();
            return false;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!plainKey(key)) return false;
            switch (key->key()) {
                case Qt::Key_Plus:
                case Qt::Key_Equal:
                    zoomAtMiddle(1);
                    return true;
                case Qt::Key_Minus:
                    zoomAtMiddle(-1);
                    return true;
                case Qt::Key_Left:
                    pan(-1, 0);
                    return true;
                case Qt::Key_Right:
                    pan(1, 0);
                    return true;
                case Qt::Key_Up:
                    pan(0, 1);
                    return true;
                case Qt::Key_Down:
                    pan(0, -1);
                    return true;
                case Qt::Key_Home:
                    home();
                    return true;
                default:
                    return false;
            }
        }
        default:
            return false;
    }
}

void PlotZoom::wheelAt(QPoint clientPoint, std::int64_t angleDelta) {
    pendingDelta_ += angleDelta;
    pendingAt_ = clientPoint;
    if (wheelScheduled_) return;
    wheelScheduled_ = true;
    // A zero-delay timer runs after the events already waiting, so their turns are merged.
    QTimer::singleShot(0, this, &PlotZoom::runMergedWheel);
}

void PlotZoom::runMergedWheel() {
    wheelScheduled_ = false;
    const std::int64_t delta = pendingDelta_;
    pendingDelta_ = 0;
    if (delta == 0 || stepping_ || !window_.isVisible()) return;
    runHandler(&window_, [&] {
        const View view = currentView();
        // The values under the pointer, read as the read-out reads them.
        const QPoint pixel = bitmapPixelAt(pendingAt_, outerSize(&window_)).value_or(pendingAt_);
        const ReadOut anchor =
            readOutValues(view.x.lo, view.x.hi, state_.ymin, state_.ymax, state_.plotWidth,
                          state_.plotHeight, pixel.x(), pixel.y());
        const extended factor = zoomFactor(delta);
        zoomTo(zoomedView(view, anchor.x, anchor.y, factor), factor);
    });
}

void PlotZoom::zoomAtMiddle(std::int32_t notches) {
    if (stepping_ || !window_.isVisible()) return;
    runHandler(&window_, [&] {
        const View view = currentView();
        const double middleY = view.y ? middleOf(*view.y) : 0;
        const extended factor = zoomFactor(std::int64_t{notches} * kWheelNotch);
        zoomTo(zoomedView(view, middleOf(view.x), middleY, factor), factor);
    });
}

void PlotZoom::pan(std::int32_t columns, std::int32_t rows) {
    if (stepping_ || !window_.isVisible()) return;
    runHandler(&window_, [&] {
        const View view = currentView();
        if (columns == 0 && !view.y) return;  // Up and Down move only a typed range
        const View moved = pannedView(view, columns, rows);
        stepTo(textsOf(moved));
    });
}

void PlotZoom::home() {
    if (stepping_ || !window_.isVisible()) return;
    runHandler(&window_, [&] { stepTo(opened_); });
}

void PlotZoom::zoomTo(const View& view, extended factor) {
    const std::int64_t bandRows = std::int64_t{state_.plotHeight} - kBandInset;
    if (factor < 1 && !aboveZoomFloor(view, state_.plotWidth, bandRows)) {
        QApplication::beep();  // the view stays: a quiet sign that zooming in ends here
        return;
    }
    stepTo(textsOf(view));
}

View PlotZoom::currentView() const {
    View view;
    view.x = {strToFloat(form_.boxText(Box::Edit2)), strToFloat(form_.boxText(Box::Edit3))};
    // The value range in force: the typed one, ordered by the hand-off.
    if (!form_.autoRangeChecked()) view.y = Span{state_.ymin, state_.ymax};
    return view;
}

PlotZoom::BoxTexts PlotZoom::textsOf(const View& view) const {
    // The program's number texts: what a run writes back reads the same when it is read again.
    BoxTexts texts = boxTexts();
    texts.x0 = floatToStr(view.x.lo);
    texts.x1 = floatToStr(view.x.hi);
    if (view.y) {
        texts.y0 = floatToStr(view.y->lo);
        texts.y1 = floatToStr(view.y->hi);
    }
    return texts;
}

PlotZoom::BoxTexts PlotZoom::boxTexts() const {
    return {form_.boxText(Box::Edit2), form_.boxText(Box::Edit3), form_.boxText(Box::Edit5),
            form_.boxText(Box::Edit6)};
}

void PlotZoom::writeBoxTexts(const BoxTexts& texts) {
    form_.setBoxText(Box::Edit2, texts.x0);
    form_.setBoxText(Box::Edit3, texts.x1);
    form_.setBoxText(Box::Edit5, texts.y0);
    form_.setBoxText(Box::Edit6, texts.y1);
}

void PlotZoom::stepTo(const BoxTexts& texts) {
    const BoxTexts before = boxTexts();
    const PlotState stateBefore = state_;
    stepping_ = true;
    try {
        writeBoxTexts(texts);
        resampleAndRedraw(texts);
    } catch (...) {
        writeBoxTexts(before);
        state_.step = stateBefore.step;
        state_.ymin = stateBefore.ymin;
        state_.ymax = stateBefore.ymax;
        stepping_ = false;
        throw;
    }
    stepping_ = false;
}

void PlotZoom::resampleAndRedraw(const BoxTexts& texts) {
    // The numbers that the boxes' texts read as, in the order a run reads them.
    const double xmin = numberInBox(Box::Edit2, texts.x0);
    const double xmax = numberInBox(Box::Edit3, texts.x1);
    CurvesOnTrial curves(state_, sampleInterval(form_, state_, xmin, xmax));
    // The run has ordered the interval in the same way and written it back.
    const XInterval ordered = xmin > xmax ? XInterval{xmax, xmin} : XInterval{xmin, xmax};
    applyManualRange(form_, state_);
    // The new picture is drawn on the spare bitmap, blanked as a resize blanks, while the
    // previous one waits there for a failed render. Reusing the spare's memory matters: fresh
    // pages for a picture cost milliseconds on these machines.
    plotBitmap_.swap(spare_);
    if (plotBitmap_.size() != spare_.size() || plotBitmap_.format() != spare_.format())
        plotBitmap_ = QImage(spare_.size(), spare_.format());
    plotBitmap_.fill(Qt::white);
    try {
        window_.kirajzol(ordered);
    } catch (...) {
        plotBitmap_.swap(spare_);
        throw;
    }
    curves.keep();
}

}  // namespace zentorak
