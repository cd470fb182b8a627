#pragma once
// A vertical up-down arrow pair that only reports which arrow was pressed; it is bound to no
// box and knows no value.

#include <QWidget>

namespace zentorak {

class UpDown : public QWidget {
    Q_OBJECT

  public:
    enum class Arrow { Up, Down };

    explicit UpDown(QWidget* parent = nullptr);

    // The arrow under a point of the widget: the upper half is the up arrow.
    Arrow arrowAt(const QPoint& point) const;

  signals:
    void arrowPressed(zentorak::UpDown::Arrow arrow);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QRect arrowRect(Arrow arrow) const;

    bool pressed_ = false;  // an arrow is held down: it is drawn sunken
    Arrow pressedArrow_ = Arrow::Up;
};

}  // namespace zentorak
