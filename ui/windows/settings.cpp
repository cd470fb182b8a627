/*
 * Edits the plot width, plot height and label count of a PlotState that the caller owns and must
 * keep alive as long as the dialog. Activation copies the width and height into their boxes, and
 * an arrow press rewrites the text of one box. The state itself changes only on Ok, which parses
 * the three boxes and then closes the dialog; Cancel closes it without writing.
 */
#include "ui/windows/settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdint>
#include <limits>

#include "document/plotdefaults.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "ui/desktop/activation.h"
#include "ui/desktop/errorbox.h"
#include "ui/desktop/formdesign.h"
#include "ui/desktop/outersize.h"
#include "ui/uitext.h"

namespace zentorak {

namespace {

constexpr QRect kOuterGeometry(192, 114, 239, 202);
constexpr char kFirstLabelCountText[] = "15";

std::string textOf(const QLineEdit* box) {
    return box->text().toStdString();
}

void setTextOf(QLineEdit* box, const std::string& text) {
    box->setText(QString::fromStdString(text));
}

}  // namespace

std::string steppedIntegerText(const std::string& text, UpDown::Arrow arrow) {
    // Widened before the addition: 2147483647 and an up arrow give 2147483648, which the check
    // below can see and refuse, where a 32-bit sum would overflow.
    const std::int64_t stepped =
        std::int64_t{strToInt(text)} + (arrow == UpDown::Arrow::Up ? 1 : -1);
    // The box takes any 32-bit integer; a step beyond them would have to wrap round silently.
    if (stepped > std::numeric_limits<std::int32_t>::max() ||
        stepped < std::numeric_limits<std::int32_t>::min())
        raiseNotInteger(std::to_string(stepped));
    return intToStr(static_cast<std::int32_t>(stepped));
}

TForm3::TForm3(PlotState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Settings"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setFont(designFont());

    Edit3 = placeControl<QLineEdit>(this, "Edit3", {8, 16, 33, 21}, kFirstLabelCountText);
    UpDown3 = placeControl<UpDown>(this, "UpDown3", {40, 16, 17, 25});
    Label1 =
        placeLabel(this, "Label1", {72, 24, 101, 13}, uiText(messages::windows::kLabelCountLabel));
    // The defaults placed in Edit1 and Edit2 last until FormActivate overwrites them with the
    // state's values.
    Edit1 = placeControl<QLineEdit>(this, "Edit1", {8, 48, 33, 21},
                                    QString::number(plotdefaults::kPlotWidth));
    UpDown1 = placeControl<UpDown>(this, "UpDown1", {40, 48, 17, 25});
    Label2 =
        placeLabel(this, "Label2", {72, 56, 131, 13}, uiText(messages::windows::kPlotWidthLabel));
    Edit2 = placeControl<QLineEdit>(this, "Edit2", {8, 80, 33, 21},
                                    QString::number(plotdefaults::kPlotHeight));
    UpDown2 = placeControl<UpDown>(this, "UpDown2", {40, 80, 17, 25});
    Label3 =
        placeLabel(this, "Label3", {72, 88, 133, 13}, uiText(messages::windows::kPlotHeightLabel));
    Button1 = placeControl<QPushButton>(this, "Button1", {8, 120, 75, 25}, "Ok");
    Button2 = placeControl<QPushButton>(this, "Button2", {96, 120, 75, 25}, "Cancel");

    // Enter clicks the focused button only; neither button is the dialog's default.
    for (QPushButton* button : {Button1, Button2})
        button->setAutoDefault(false);

    // Edit3 is created first, so without these calls Tab would follow creation order and start
    // there. The arrow pairs take no focus and need no place in the chain.
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Button1);
    setTabOrder(Button1, Button2);
    Edit1->setFocus();

    // An UpDown knows no box, so these handlers make the pairing: UpDown1 steps Edit1, UpDown2
    // steps Edit2 and UpDown3 steps Edit3.
    connect(UpDown1, &UpDown::arrowPressed, this, &TForm3::UpDown1Click);
    connect(UpDown2, &UpDown::arrowPressed, this, &TForm3::UpDown2Click);
    connect(UpDown3, &UpDown::arrowPressed, this, &TForm3::UpDown3Click);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    onFormActivate(this, [this] { FormActivate(); });

    setOuterGeometry(this, kOuterGeometry);
}

TForm3::~TForm3() = default;

// Replaces whatever Edit1 and Edit2 hold. Edit3 is not refreshed here: it starts from
// kFirstLabelCountText and keeps what was last typed or stepped.
void TForm3::FormActivate() {
    setTextOf(Edit1, intToStr(state_.plotWidth));
    setTextOf(Edit2, intToStr(state_.plotHeight));
}

void TForm3::stepBox(QLineEdit* box, UpDown::Arrow arrow) {
    // The new text is complete before the box is touched, so a text that is no integer, or a step
    // out of range, leaves the box as it was.
    runHandler(this, [&] { setTextOf(box, steppedIntegerText(textOf(box), arrow)); });
}

void TForm3::UpDown1Click(UpDown::Arrow arrow) {
    stepBox(Edit1, arrow);
}
void TForm3::UpDown2Click(UpDown::Arrow arrow) {
    stepBox(Edit2, arrow);
}
void TForm3::UpDown3Click(UpDown::Arrow arrow) {
    stepBox(Edit3, arrow);
}

void TForm3::Button1Click() {
    runHandler(this, [this] {
        state_.plotWidth = strToInt(textOf(Edit1));
        state_.plotHeight = strToInt(textOf(Edit2));
        state_.labelCount = strToInt(textOf(Edit3));
        // Comes after the parsing, so a box that holds no integer raises before the dialog can
        // close as accepted.
        accept();
    });
}

void TForm3::Button2Click() {
    reject();
}

}  // namespace zentorak
