#pragma once
// Zoom and pan in the open plot window: the mouse wheel zooms around the point under the
// pointer, "+" and "-" around the middle, the arrow keys pan by a tenth, Home goes back to the
// view the window opened with. Each step writes the new interval (and a typed value range) into
// the main window's boxes, samples the formula lines again and redraws the window in place; a
// step that fails shows its message and puts the previous view back.

#include <QImage>
#include <QObject>
#include <QPoint>
#include <cstdint>
#include <string>

#include "sampling/plotstate.h"
#include "sampling/samplerun.h"
#include "view/viewzoom.h"

namespace zentorak {

class TForm2;

class PlotZoom : public QObject {
    Q_OBJECT

  public:
    // Watches the plot window's wheel and key events; lives as long as the window.
    PlotZoom(TForm2& window, MainForm& form, PlotState& state, QImage& plotBitmap);

    // A wheel turn at a client point. Turns that come before the step runs (from the event loop,
    // right after the events already waiting) are merged into it: a fast spin never queues work.
    void wheelAt(QPoint clientPoint, std::int64_t angleDelta);
    // "+" (notches 1) and "-" (notches -1): around the middle of the view.
    void zoomAtMiddle(std::int32_t notches);
    // The arrow keys: columns and rows in tenths of the view, rows only with a typed range.
    void pan(std::int32_t columns, std::int32_t rows);
    // Home: the interval and value range the window was opened with.
    void home();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The boxes that a step writes, as texts: Edit2, Edit3, Edit5, Edit6.
    struct BoxTexts {
        std::string x0, x1, y0, y1;
    };

    View currentView() const;
    BoxTexts boxTexts() const;
    // The boxes' texts with the view's interval, and its value range when that is typed.
    BoxTexts textsOf(const View& view) const;
    void writeBoxTexts(const BoxTexts& texts);
    void runMergedWheel();
    // Zooms to the view, or, when zooming in would pass the zoom floor, stays and beeps.
    void zoomTo(const View& view, extended factor);
    // Puts the view's texts in the boxes, samples and redraws; on failure shows the message and
    // puts the previous texts, value range, curves and picture back.
    void stepTo(const BoxTexts& texts);
    // The interval is read once from the new texts, and its numbers go to the run and the render.
    void resampleAndRedraw(const BoxTexts& texts);

    TForm2& window_;
    MainForm& form_;
    PlotState& state_;
    QImage& plotBitmap_;
    QImage spare_;     // the picture before the last step: memory for the next one
    BoxTexts opened_;  // the view of this showing, for Home
    std::int64_t pendingDelta_ = 0;
    QPoint pendingAt_;
    bool wheelScheduled_ = false;
    bool stepping_ = false;
};

}  // namespace zentorak
