#pragma once
// The legend window: the formula lines in their curve colours, always on top.

#include <QWidget>

namespace zentorak {

class TForm1;

class TForm4 : public QWidget {
    Q_OBJECT

public:
    explicit TForm4(TForm1& form1, QWidget* parent = nullptr);
    ~TForm4() override;

private:
    TForm1& form1_;
};

}  // namespace zentorak
