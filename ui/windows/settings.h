#pragma once
// The settings dialog: the plot window's size and the number of axis label intervals, for the
// rest of the program's run.

#include <QDialog>
#include <string>

#include "sampling/plotstate.h"
#include "ui/windows/updown.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zentorak {

// The integer text one arrow press makes of text: one more for the up arrow, one less for the
// down arrow. Raises "'%s' is not a valid integer value" for a text that is not a 32-bit
// integer, and for a step past the 32-bit range, with the stepped value in place of %s.
std::string steppedIntegerText(const std::string& text, UpDown::Arrow arrow);

class TForm3 : public QDialog {
    Q_OBJECT

  public:
    explicit TForm3(PlotState& state, QWidget* parent = nullptr);
    ~TForm3() override;

    // Controls, under their designer names.
    QLineEdit* Edit3 = nullptr;
    UpDown* UpDown3 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    UpDown* UpDown1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    UpDown* UpDown2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    // Handlers.
    void FormActivate();
    void UpDown1Click(UpDown::Arrow arrow);
    void UpDown2Click(UpDown::Arrow arrow);
    void UpDown3Click(UpDown::Arrow arrow);
    void Button1Click();
    void Button2Click();

  private:
    void stepBox(QLineEdit* box, UpDown::Arrow arrow);

    PlotState& state_;
};

}  // namespace zentorak
