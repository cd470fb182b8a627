#pragma once
// The plot window and its renderer.

#include <QDialog>
#include <QImage>
#include <cstdint>

#include "sampling/plotstate.h"

namespace zentorak {

class TForm1;
class TForm4;

// Render steps 3 to 10 on the bitmap alone: size it to W x H keeping its picture, widen a zero
// value range, draw the axes, the labels and the curves of state.curves. Raises the
// floating-point errors.
void renderPlot(QImage& plotBitmap, std::int32_t W, std::int32_t H, double X0, double X1,
                PlotState& state);

class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(TForm1& form1, QWidget* parent = nullptr);
    ~TForm2() override;

    void setLegend(TForm4* legend);

private:
    TForm1& form1_;
    TForm4* legend_ = nullptr;
};

}  // namespace zentorak
