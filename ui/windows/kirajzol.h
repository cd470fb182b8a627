#pragma once
// The plot window. The renderer it draws with has its own header, included here.

#include <QDialog>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/pointsofinterest.h"
#include "sampling/plotstate.h"
#include "ui/plot/plotrender.h"
#include "ui/windows/plotsource.h"

namespace zentorak {

class TForm4;

// An image control without a picture: draws nothing and forwards mouse presses with the button,
// the shift state and its own coordinates.
class TImage : public QWidget {
  public:
    using MouseDownHandler =
        std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, std::int32_t, std::int32_t)>;

    explicit TImage(QWidget* parent);
    MouseDownHandler OnMouseDown;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class TForm2 : public QDialog {
    Q_OBJECT

  public:
    explicit TForm2(PlotSource source, QWidget* parent = nullptr);
    ~TForm2() override;

    // The legend window becomes a tool window of this one, so that it stays usable while this
    // window runs modally.
    void setLegend(TForm4* legend);

    TImage* Image1 = nullptr;

    // Handlers.
    void FormActivate();
    void FormResize();
    void FormClose();
    void Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, std::int32_t X,
                         std::int32_t Y);
    // Renders the plot and shows it.
    void kirajzol();
    // The same over an interval already read from the boxes.
    void kirajzol(const XInterval& x);

    // What the window shows: the last copy of the plot bitmap in this showing, at client size;
    // null (the white background) until a render of this showing has copied.
    const QImage& shownPicture() const { return shown_; }

    // Where the "Points of interest" option finds the marks of the plotted lines; raises what
    // the analysis raises.
    void setMarkedPointsSource(std::function<std::vector<MarkedPoint>()> source) {
        markedPointsSource_ = std::move(source);
    }
    // The marks on the picture shown: none while the option is off.
    const std::vector<MarkedPoint>& markedPointsShown() const { return marks_; }

    // Every way of closing (close box, keyboard, system menu) ends here; runs FormClose.
    void done(int result) override;

  signals:
    // A render has shown a new picture (after an "Ok", a zoom step or a resize).
    void plotted();

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void copyToWindow(QSize copied);
    // The "Points of interest" marks, drawn on the rendered bitmap when the option is on.
    void drawPointsOfInterest(const XInterval& x);
    // The read-out of the mark at or next to window pixel (X, Y); none when none is near.
    std::optional<std::string> markReadOut(const XInterval& x, std::int32_t X,
                                           std::int32_t Y) const;

    PlotSource source_;
    TForm4* legend_ = nullptr;
    QImage shown_;
    QSize copied_;  // the bitmap size of the last copy
    std::function<std::vector<MarkedPoint>()> markedPointsSource_;
    std::vector<MarkedPoint> marks_;
};

}  // namespace zentorak
