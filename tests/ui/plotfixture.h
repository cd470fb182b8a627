#pragma once
// Curves built from point tables, and the picture a render is expected to leave, drawn from
// first principles: white, the two axes, labels at given points with given texts, and pixels.

#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "sampling/nagylistau.h"
#include "sampling/plotstate.h"
#include "ui/plot/plotcolors.h"
#include "ui/plot/plotlabel.h"

namespace zentorak::testing {

using PointTable = std::vector<tpont>;

// A curve list holding one point list per table, in order.
inline std::unique_ptr<nagylista> curvesOf(const std::vector<PointTable>& tables) {
    auto curves = std::make_unique<nagylista>();
    for (const PointTable& table : tables) {
        auto* points = new lista();
        for (const tpont& p : table)
            points->Add(p);
        curves->Add(points);
    }
    return curves;
}

// The shared state of a plot of these curves: value range and label count.
struct PlotFixture {
    std::unique_ptr<nagylista> curves;
    PlotState state;

    PlotFixture(const std::vector<PointTable>& tables, double ymin, double ymax,
                std::int32_t labelCount)
        : curves(curvesOf(tables)) {
        state.curves = curves.get();
        state.ymin = ymin;
        state.ymax = ymax;
        state.labelCount = labelCount;
    }
};

struct LabelAt {
    int column;
    int row;
    QString text;
};

struct PixelAt {
    int column;
    int row;
    QRgb colour;
};

// White W x H, the axes (row R across, column C down), the labels in the order given, then
// the pixels.
inline QImage expectedPlot(int W, int H, std::optional<int> R, std::optional<int> C,
                           const std::vector<LabelAt>& labels,
                           const std::vector<PixelAt>& pixels = {}) {
    QImage picture(W, H, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setPen(Qt::black);
        if (R) painter.drawLine(0, *R, W, *R);
        if (C) painter.drawLine(*C, 0, *C, H);
        painter.setFont(labelFont());
        for (const LabelAt& label : labels)
            drawLabel(painter, label.column, label.row, label.text);
    }
    for (const PixelAt& p : pixels)
        if (picture.valid(p.column, p.row)) picture.setPixel(p.column, p.row, p.colour);
    return picture;
}

// Empty when the two pictures are the same, else where they first differ.
inline QString differenceOf(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if ((actual.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                    .arg(expected.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    return {};
}

}  // namespace zentorak::testing
