/*
 * Turns the mouse events of the plot's image control into drags, click read-outs and the text of
 * the pointer line. An event filter feeds pressed, moved and released, which share pressedAt_,
 * dragFrom_ and dragging_: a press is undecided until it travels far enough to be a drag or is
 * released as a click. Moves without a button only refresh the pointer line, whose text is worked
 * out from the current interval, value range and curves.
 */
#include "ui/windows/plotpointer.h"

#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <exception>
#include <vector>

#include "runtime/messages.h"
#include "runtime/numtext.h"
#include "ui/plot/plotcolors.h"
#include "ui/plot/plotview.h"
#include "ui/uitext.h"
#include "ui/windows/kirajzol.h"
#include "ui/windows/plotzoom.h"
#include "view/curvenear.h"
#include "view/plotmapping.h"

namespace zentorak {

namespace {

QString numberText(double value) {
    return QString::fromStdString(floatToStr(value));
}

// The line is rich text, which would fold the spaces between its parts into one.
QString withWhiteSpaceKept(const QString& html) {
    return QStringLiteral("<span style=\"white-space:pre\">%1</span>").arg(html);
}

}  // namespace

PlotPointer::PlotPointer(TForm2& window, PlotZoom& zoom, PlotState& state, FormulaLinesSource lines)
    : QObject(&window), window_(window), zoom_(zoom), state_(state), lines_(std::move(lines)) {
    window_.Image1->installEventFilter(this);
}

bool PlotPointer::eventFilter(QObject* watched, QEvent* event) {
    // When the window is not live, the image control handles its own events.
    if (watched != window_.Image1 || !window_.isLive()) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            pressed(static_cast<QMouseEvent*>(event)->position().toPoint());
            // Returning true keeps the press from the control, so the click read-out runs from
            // released alone.
            return true;
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            moved(mouse->position().toPoint(), mouse->buttons() != Qt::NoButton);
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            released(mouse->position().toPoint(), mouse->button(), mouse->modifiers());
            return true;
        }
        case QEvent::Leave:
            window_.PointerLine->clear();
            return false;
        default:
            return false;
    }
}

void PlotPointer::pressed(QPoint at) {
    pressedAt_ = at;
    dragFrom_ = at;
    dragging_ = false;
}

void PlotPointer::moved(QPoint at, bool buttonDown) {
    if (!buttonDown || !pressedAt_) {
        window_.PointerLine->setText(pointerText(at));
        return;
    }
    const QPoint travel = at - *pressedAt_;
    // Travel is measured from the press, per axis. Pressed at (100, 50), a move to (104, 53) is
    // still a click; (105, 53) starts the drag with a step of (5, 3), since dragFrom_ is still the
    // press point and no travel is lost. Once dragging, coming back near the start does not end
    // it.
    if (!dragging_ && std::max(std::abs(travel.x()), std::abs(travel.y())) <= kDragThreshold)
        return;
    dragging_ = true;
    const QPoint step = at - dragFrom_;
    dragFrom_ = at;
    if (!step.isNull()) zoom_.dragBy(step.x(), step.y());
}

void PlotPointer::released(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (!pressedAt_) return;
    // Copied before the reset, because the click read-out below still needs the place.
    const QPoint pressedAt = *pressedAt_;
    pressedAt_.reset();
    if (dragging_) {
        dragging_ = false;
        window_.PointerLine->setText(pointerText(at));
        return;
    }
    // A press that stayed put: the click read-out, at the place it was pressed.
    window_.Image1MouseDown(button, modifiers, pressedAt.x(), pressedAt.y());
}

QString PlotPointer::pointerText(QPoint clientPoint) const {
    const std::optional<QPoint> pixel = bitmapPixelAt(clientPoint, window_.copiedSize());
    if (!pixel) return {};
    try {
        // Inside the try because it parses the interval boxes, which raises an error on text that
        // is not a number.
        const XInterval x = window_.interval();
        const ReadOut at = readOutValues(x.X0, x.X1, state_.ymin, state_.ymax, state_.plotWidth,
                                         state_.plotHeight, pixel->x(), pixel->y());
        const QString position =
            uiText(messages::windows::kPointerPosition).arg(numberText(at.x), numberText(at.y));
        return withWhiteSpaceKept(position + nearestCurveText(x, at));
    } catch (const std::exception&) {
        return {};  // a window without size or interval reads nothing out
    }
}

QString PlotPointer::nearestCurveText(const XInterval& x, const ReadOut& at) const {
    if (!state_.curves) return {};
    const std::optional<CurveValue> curve =
        nearestCurveAt(*state_.curves, x.X0, state_.step, at.x, at.y);
    if (!curve) return {};
    const std::vector<std::string> lines = lines_();
    // The lines are read now, while the curves come from an earlier sampling, so the index is
    // checked and a line that is gone gives an empty name. Escaping keeps a "<" in a formula from
    // being taken as a tag.
    const QString name = curve->line < lines.size()
                             ? QString::fromStdString(lines[curve->line]).toHtmlEscaped()
                             : QString();
    const QString color = QColor(curveRgb(std::int64_t(curve->line) + 1)).name();
    return QStringLiteral("   <span style=\"color:%1\">%2</span>")
        .arg(color, uiText(messages::windows::kPointerCurveValue).arg(name, numberText(curve->y)));
}

}  // namespace zentorak
