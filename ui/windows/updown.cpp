/*
 * Draws two stacked arrow buttons and emits arrowPressed once for each left press. The mouse
 * handlers keep the pressed state and request a repaint, and paintEvent draws from that state.
 */
#include "ui/windows/updown.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace zentorak {

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    // Clicking an arrow leaves the keyboard focus where it was, such as in a text box being
    // stepped.
    setFocusPolicy(Qt::NoFocus);
}

UpDown::Arrow UpDown::arrowAt(const QPoint& point) const {
    return point.y() < height() / 2 ? Arrow::Up : Arrow::Down;
}

QRect UpDown::arrowRect(Arrow arrow) const {
    const int half = height() / 2;
    // The lower arrow takes the odd row, in step with arrowAt: at height 25 the upper covers rows
    // 0 to 11 and the lower 12 to 24.
    return arrow == Arrow::Up ? QRect(0, 0, width(), half)
                              : QRect(0, half, width(), height() - half);
}

void UpDown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (Arrow arrow : {Arrow::Up, Arrow::Down}) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = arrowRect(arrow);
        const bool sunken = pressed_ && pressedArrow_ == arrow;
        button.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);

        QStyleOption indicator = button;
        const QStyle::PrimitiveElement element =
            arrow == Arrow::Up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown;
        style()->drawPrimitive(element, &indicator, &painter, this);
    }
}

void UpDown::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // Set before the signal goes out, so a repaint while a handler runs its own event loop already
    // shows the arrow sunken.
    pressed_ = true;
    pressedArrow_ = arrowAt(event->position().toPoint());
    update();
    emit arrowPressed(pressedArrow_);
    // A handler that showed a message box took the release: do not stay drawn sunken.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        pressed_ = false;
        update();
    }
}

void UpDown::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go of another button must not raise an arrow that the left one still holds.
    if (event->button() != Qt::LeftButton) return;
    pressed_ = false;
    update();
}

}  // namespace zentorak
