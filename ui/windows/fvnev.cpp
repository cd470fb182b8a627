#include "ui/windows/fvnev.h"

#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cstdint>
#include <utility>

#include "ui/desktop/activation.h"
#include "ui/desktop/outersize.h"
#include "ui/desktop/viewoptions.h"
#include "ui/plot/plotcolors.h"
#include "ui/plot/widelegend.h"
#include "ui/uitext.h"

namespace zentorak {

namespace {

constexpr int kOuterWidth = 30;
constexpr int kOuterHeightPerLine = 50;
constexpr int kLineSpacing = 15;
constexpr int kTextLeft = 5;
constexpr int kTextPointSize = 10;
constexpr QSize kDesignClientSize(115, 206);
// Qt never maps a window without a client pixel, and a legend that is never mapped is never
// activated again: no later showing could size it back. A legend without lines keeps one pixel.
constexpr int kSmallestClientSide = 1;

// The client side that gives a window the outer side within frame pixels of frame.
int clientSide(int outer, int frame) {
    return std::max(kSmallestClientSide, outer - frame);
}

// The font of the lines: without antialiasing every pixel of a line is its curve's colour.
QFont lineFontOf(const QFont& base) {
    QFont lineFont = base;
    lineFont.setPointSize(kTextPointSize);
    lineFont.setStyleStrategy(QFont::NoAntialias);
    return lineFont;
}

}  // namespace

int legendOuterHeight(std::size_t lineCount) {
    // Compared before multiplying: no product wraps.
    constexpr std::uint64_t kMostLines = QWIDGETSIZE_MAX / kOuterHeightPerLine;
    if (lineCount > kMostLines) return QWIDGETSIZE_MAX;
    return static_cast<int>(std::uint64_t{lineCount} * kOuterHeightPerLine);
}

TForm4::TForm4(PlotState& state, FormulaLinesSource formulaLines, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      state_(state),
      formulaLines_(std::move(formulaLines)) {
    setWindowTitle(uiText(messages::windows::kFunctionNamesTitle));
    setAutoFillBackground(true);
    setFixedSize(kDesignClientSize);
    onFormActivate(this, [this] { FormActivate(); });
}

TForm4::~TForm4() = default;

void TForm4::FormActivate() {
    lines_ = formulaLines_();
    // A fixed frame: the outer size is set by fixing the client size within the frame.
    const QMargins frame = frameMarginsOf(this);
    const int outerWidth = viewOptions().wideLegend
                               ? wideLegendOuterWidth(lines_, lineFontOf(font()), frame,
                                                      screen()->availableGeometry().width())
                               : kOuterWidth;
    setFixedSize(clientSide(outerWidth, frame.left() + frame.right()),
                 clientSide(legendOuterHeight(lines_.size()), frame.top() + frame.bottom()));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    state_.legendShown = true;
    moveOuter(this, QPoint(0, 0));
    update();
}

void TForm4::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(lineFontOf(font()));
    const int ascent = painter.fontMetrics().ascent();
    const bool wide = viewOptions().wideLegend;
    const int textLeft = wide ? kWideLegendTextLeft : kTextLeft;
    // Lines below the window's bottom edge would not show: the loop stops there, before a
    // line's row could leave the int range.
    for (std::size_t i = 0; i < lines_.size() && i * kLineSpacing <= std::size_t(height()); ++i) {
        const QColor colour = QColor::fromRgb(curveRgb(static_cast<std::int64_t>(i) + 1));
        const int top = static_cast<int>(i) * kLineSpacing;
        if (wide) drawLegendStroke(painter, top, painter.fontMetrics().height(), colour);
        painter.setPen(colour);
        painter.drawText(textLeft, top + ascent, QString::fromStdString(lines_[i]));
    }
}

}  // namespace zentorak
