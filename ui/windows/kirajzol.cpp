#include "ui/windows/kirajzol.h"

#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

#include "runtime/errors.h"
#include "runtime/memory.h"
#include "ui/desktop/activation.h"
#include "ui/desktop/errorbox.h"
#include "ui/desktop/outersize.h"
#include "ui/desktop/viewoptions.h"
#include "ui/files/plotexport.h"
#include "ui/plot/bitmapfile.h"
#include "ui/plot/datafiles.h"
#include "ui/plot/plotview.h"
#include "ui/plot/poimarkers.h"
#include "ui/windows/fvnev.h"
#include "view/plotmapping.h"

namespace zentorak {

namespace {

// The designed client area and Image1's designed bounds; every activation replaces them.
constexpr QSize kDesignClientSize(474, 316);
constexpr QRect kDesignImageBounds(48, 16, 9, 9);
// Qt does not show a window without a client pixel, and a modal window that is not shown can
// never be closed: a size of 0 or below gets this smallest client area instead.
constexpr QSize kSmallestClientSize(1, 1);

// A plot window of outer size W x H holds three pictures of about that size: the plot bitmap,
// the copy that it shows and the window system's backing store. A size whose pictures do not all
// fit in the memory left is refused before the window takes it: Qt could not paint such a
// window, and on Linux touching the memory can end the program instead of failing.
void requireRoomForPlotWindow(std::int32_t W, std::int32_t H) {
    constexpr std::uint64_t kPictures = 3;
    const auto side = [](std::int32_t outer) {
        return static_cast<std::uint64_t>(std::clamp<std::int32_t>(outer, 1, QWIDGETSIZE_MAX));
    };
    if (side(W) * side(H) * sizeof(QRgb) * kPictures > availableMemoryBytes())
        throw OutOfMemoryError();
}

void showPlainMessage(QWidget* parent, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, messageBoxCaption(), QString::fromStdString(text),
                    QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {
    // The window's own surface shows through.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseDown) OnMouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

TForm2::TForm2(PlotSource source, QWidget* parent) : QDialog(parent), source_(std::move(source)) {
    setWindowTitle(QStringLiteral("Kirajzol"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    resize(kDesignClientSize);
    setMinimumSize(kSmallestClientSize);

    Image1 = new TImage(this);
    Image1->setGeometry(kDesignImageBounds);
    Image1->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                 std::int32_t X,
                                 std::int32_t Y) { Image1MouseDown(button, shift, X, Y); };
    onFormActivate(this, [this] { FormActivate(); });
    installPlotExport(this, [this] { return source_.plotBitmap; });  // Ctrl+S, Ctrl+C, Ctrl+P
}

TForm2::~TForm2() = default;

void TForm2::setLegend(TForm4* legend) {
    legend_ = legend;
    if (legend_) legend_->setParent(this, legend_->windowFlags());
}

void TForm2::FormActivate() {
    requireRoomForPlotWindow(source_.state.plotWidth, source_.state.plotHeight);
    setOuterSize(this, source_.state.plotWidth, source_.state.plotHeight);
    kirajzol();
    source_.state.resizeArmed = true;
}

void TForm2::FormResize() {
    if (!source_.state.resizeArmed) return;
    loadBlankBitmap(source_.plotBitmap);
    const QSize outer = outerSize(this);
    source_.state.plotWidth = outer.width();
    source_.state.plotHeight = outer.height();
    kirajzol();
}

void TForm2::FormClose() {
    // A missing or broken blank picture must not keep the window open: blank to white at the
    // current size after the error has been shown, and close as usual.
    const bool loaded = runHandler(this, [this] { loadBlankBitmap(source_.plotBitmap); });
    if (!loaded) source_.plotBitmap.fill(Qt::white);
    if (source_.state.legendShown && legend_) legend_->close();
    source_.state.legendShown = false;
}

void TForm2::kirajzol() {
    kirajzol(source_.interval());
}

void TForm2::kirajzol(const XInterval& x) {
    moveOuter(this, QPoint(0, 0));
    const QSize outer = outerSize(this);
    renderPlot(source_.plotBitmap, outer.width(), outer.height(), x.X0, x.X1, source_.state,
               viewOptions().render);
    drawPointsOfInterest(x);
    if (!source_.state.legendShown && legend_) legend_->show();
    copyToWindow(outer);
    Image1->setGeometry(0, 0, outer.width(), outer.height());
    emit plotted();
}

void TForm2::drawPointsOfInterest(const XInterval& x) {
    marks_.clear();
    if (!viewOptions().pointsOfInterest || !markedPointsSource_) return;
    marks_ = markedPointsSource_();
    drawMarkedPoints(source_.plotBitmap, marks_, x.X0, x.X1, source_.state);
}

std::optional<std::string> TForm2::markReadOut(const XInterval& x, std::int32_t X,
                                               std::int32_t Y) const {
    if (marks_.empty()) return std::nullopt;
    const auto column = stretchedSourceIndex(X, copied_.width());
    const auto row = stretchedSourceIndex(Y, copied_.height());
    if (!column || !row) return std::nullopt;
    return markedPointAt(source_.plotBitmap, marks_, QPoint(*column, *row), x.X0, x.X1,
                         source_.state);
}

void TForm2::Image1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, std::int32_t X,
                             std::int32_t Y) {
    runHandler(this, [&] {
        const XInterval x = source_.interval();
        if (const auto mark = markReadOut(x, X, Y)) {
            showPlainMessage(this, *mark);
            return;
        }
        const std::optional<std::string> message = readOutMessage(
            source_.plotBitmap, copied_, QPoint(X, Y), source_.state, x.X0, x.X1,
            readOutDigits(viewOptions().render, source_.plotBitmap, source_.state, x.X0, x.X1));
        if (message) showPlainMessage(this, *message);
    });
}

void TForm2::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TForm2::showEvent(QShowEvent* event) {
    // A new showing starts white: when its first render fails, the window stays without a plot
    // instead of showing the copy of an earlier showing, and a press on it reads out nothing.
    shown_ = QImage();
    copied_ = QSize();
    QDialog::showEvent(event);
}

void TForm2::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    runHandler(this, [this] { FormResize(); });
}

void TForm2::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, shown_);
}

void TForm2::copyToWindow(QSize copied) {
    copied_ = copied;
    shown_ = stretchedCopy(source_.plotBitmap, copied, size());
    update();
}

}  // namespace zentorak
