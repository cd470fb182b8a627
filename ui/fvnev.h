#pragma once
// The legend window: the formula lines in their curve colours, always on top.

#include <QWidget>
#include <string>
#include <vector>

namespace zentorak {

class TForm1;

class TForm4 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm4(TForm1& form1, QWidget* parent = nullptr);
    ~TForm4() override;

    // Sizes, whitens and places the window and writes the formula lines.
    void FormActivate();

    // The lines written at the last activation.
    const std::vector<std::string>& shownLines() const { return lines_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TForm1& form1_;
    std::vector<std::string> lines_;
};

}  // namespace zentorak
