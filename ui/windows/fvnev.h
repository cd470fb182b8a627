#pragma once
// The legend window: the formula lines in their curve colours, always on top.

#include <QWidget>
#include <cstddef>
#include <string>
#include <vector>

#include "sampling/plotstate.h"
#include "ui/windows/plotsource.h"

namespace zentorak {

// The legend's outer height for lineCount formula lines: 50 pixels a line, held to the largest
// window size Qt allows; no count overflows.
int legendOuterHeight(std::size_t lineCount);

class TForm4 : public QWidget {
    Q_OBJECT

  public:
    TForm4(PlotState& state, FormulaLinesSource formulaLines, QWidget* parent = nullptr);
    ~TForm4() override;

    // Sizes, whitens and places the window and writes the formula lines.
    void FormActivate();

    // The lines written at the last activation.
    const std::vector<std::string>& shownLines() const { return lines_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PlotState& state_;
    FormulaLinesSource formulaLines_;
    std::vector<std::string> lines_;
};

}  // namespace zentorak
