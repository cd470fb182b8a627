#pragma once
// What the plot window shows of the plot bitmap, and what a press on it reads out.
// The window shows the W x H bitmap stretched onto the client pixels from (1, 1) to (W, H),
// right and bottom edges excluded; the read-out maps a pressed client pixel back through the
// same mapping, so a press always tests and reports the bitmap pixel that is seen there.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <cstdint>
#include <optional>
#include <string>

#include "sampling/plotstate.h"
#include "view/renderoptions.h"

namespace zentorak {

// The client picture of a window of size `client` after the stretched copy of the W x H bitmap;
// white where no bitmap pixel lands.
QImage stretchedCopy(const QImage& bitmap, QSize copied, QSize client);

// The bitmap pixel shown at client point `at` by the copy of a `copied`-size bitmap; none where
// the copy leaves the window's own white background.
std::optional<QPoint> bitmapPixelAt(QPoint at, QSize copied);

// How the read-out writes its values: the program's number texts, or (with readable axes) down
// to the given powers of ten.
struct ReadOutDigits {
    std::optional<int> x;
    std::optional<int> y;
};

// With readable axes: two digits more than the labels of each axis have, as they are drawn into
// plotBitmap; else the number texts.
ReadOutDigits readOutDigits(const RenderOptions& options, const QImage& plotBitmap,
                            const PlotState& state, double X0, double X1);

// The message of a press at client point `at`: "lenyomtad: <x> ; <y>" for a pixel that is not
// white, none for a white one. The values are computed first, so a plotWidth of 0 or a
// plotHeight of 50 raises its division error whatever was pressed.
std::optional<std::string> readOutMessage(const QImage& bitmap, QSize copied, QPoint at,
                                          const PlotState& state, double X0, double X1,
                                          const ReadOutDigits& digits = {});

}  // namespace zentorak
