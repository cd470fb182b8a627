#pragma once
// The program's four windows, created and wired in the order of start-up, the main window shown.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include "ui/fvnev.h"
#include "ui/kirajzol.h"
#include "ui/mainwin.h"
#include "ui/progressbar.h"
#include "ui/settings.h"

namespace zentorak::testing {

struct ProgramWindows {
    TForm1 form1;
    TForm2 form2{form1.plotSource()};
    TForm3 form3{form1.state};
    TForm4 form4{form1.state, [this] { return form1.formulaLines(); }};

    ProgramWindows() {
        form1.setForms(&form2, &form3);
        form2.setLegend(&form4);
        form1.show();
    }

    QtProgressBar& progress() { return static_cast<QtProgressBar&>(form1.progressBar()); }

    // What the user typed in the main window before pressing "Ok".
    void type(const QString& from, const QString& to, const QString& count, const QString& memo) {
        form1.Edit2->setText(from);
        form1.Edit3->setText(to);
        form1.Edit4->setText(count);
        form1.Memo1->setPlainText(memo);
    }

    // As a window manager does when a modal window closes.
    void backToMainWindow() {
        form1.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form1));
    }
};

}  // namespace zentorak::testing
