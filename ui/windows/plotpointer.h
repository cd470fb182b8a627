#pragma once
// The pointer in the live plot window: a press that moves more than a few pixels drags the view
// (re-sampled in place, as the arrow keys step), a press that stays is the click read-out, and
// the pointer's X and Y with the nearest curve's value follow the pointer in the window's
// pointer line. A window that is not live is left alone: its presses read out at once.

#include <QObject>
#include <QPoint>
#include <cstdint>
#include <optional>

#include "ui/windows/plotsource.h"
#include "view/plotmapping.h"

namespace zentorak {

class PlotZoom;
class TForm2;

class PlotPointer : public QObject {
    Q_OBJECT

  public:
    // A press has to move this many pixels (along either axis) to become a drag.
    static constexpr int kDragThreshold = 4;

    // Watches the window's image control; lives as long as the window.
    PlotPointer(TForm2& window, PlotZoom& zoom, PlotState& state, FormulaLinesSource lines);

    // The pointer line's text for a client point: "x = …   y = …" and the nearest curve's line
    // and value in its colour (rich text); empty where nothing can be read.
    QString pointerText(QPoint clientPoint) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // "   <line> = <value>" in the colour of the curve nearest the point, or nothing.
    QString nearestCurveText(const XInterval& x, const ReadOut& at) const;
    void pressed(QPoint at);
    void moved(QPoint at, bool buttonDown);
    void released(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

    TForm2& window_;
    PlotZoom& zoom_;
    PlotState& state_;
    FormulaLinesSource lines_;
    std::optional<QPoint> pressedAt_;
    QPoint dragFrom_;  // where the last drag step left the pointer
    bool dragging_ = false;
};

}  // namespace zentorak
