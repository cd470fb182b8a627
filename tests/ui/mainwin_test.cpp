// The main window as designed, and its own handlers: ranging, formula box, menu, defaults.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include "tests/ui/uitest.h"
#include "ui/app/programwindows.h"
#include "ui/desktop/outersize.h"
#include "ui/windows/mainwin.h"
#include "ui/windows/progressbar.h"

using zentorak::ProgramWindows;
using zentorak::TForm1;

namespace {

// The casts run in turn, and the QAbstractButton one covers push buttons, check boxes and radio
// buttons alike. A control of some other kind, such as the progress bar, gives an empty string,
// which is what its row in controlsAsDesigned_data expects.
QString textOf(const QWidget* control) {
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(control)) return memo->toPlainText();
    return {};
}

}  // namespace

// Each test builds its own TForm1, or a whole ProgramWindows where the menu is needed, so no test
// depends on the order of the others. A slot whose name ends in _data fills the table for the slot
// of the same name, which then runs once per row.
class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // The five columns are fetched by name in controlsAsDesigned, so the names and types here must
    // match the QFETCH lines there.
    void controlsAsDesigned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("fontPixels");
        // A row states only what differs from the common case: an enabled control with an 11 pixel
        // font.
        auto row = [](const char* name, QRect geometry, const char* text, bool enabled = true,
                      int fontPixels = 11) {
            // The name goes in twice: as the row's label in the test output, and as the column
            // value the test finds the control by. The values must follow the order of the
            // addColumn calls.
            QTest::newRow(name) << QString(name) << geometry << QString::fromUtf8(text) << enabled
                                << fontPixels;
        };
        row("button1", {360, 8, 75, 25}, "Ok");
        row("Edit2", {16, 8, 41, 21}, "-100");
        row("Label1", {64, 8, 81, 20}, "intervallum", true, 16);
        row("Edit3", {152, 8, 41, 21}, "+100");
        // Disabled at the start, like Edit6, because CheckBox1 starts checked and the value range
        // is then automatic.
        row("Edit5", {208, 8, 41, 21}, "", false);
        row("Label5", {256, 8, 12, 24}, "Y", true, 19);
        row("Edit6", {280, 8, 41, 21}, "", false);
        row("CheckBox1", {264, 40, 169, 25}, "Automatikus y érték ábrázolás");
        row("Label4", {16, 64, 121, 16}, "Ábrázolt mennyiség:", true, 13);
        row("Edit4", {152, 64, 89, 21}, "10000");
        row("RadioButton1", {264, 72, 57, 17}, "Radian");
        row("RadioButton2", {328, 72, 49, 17}, "Fok");
        row("Memo1", {8, 96, 441, 145}, "");
        row("ProgressBar1", {96, 256, 281, 17}, "");
    }
    void controlsAsDesigned() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        QFETCH(int, fontPixels);
        TForm1 form;
        // Looked up by object name instead of through the form's member, so the object names are
        // checked as well.
        auto* control = form.findChild<QWidget*>(name);
        QVERIFY(control);
        // A widget's position is relative to its parent, so the rectangles in the table mean
        // something only while the control sits directly on the central widget.
        QCOMPARE(control->parentWidget(), form.centralWidget());
        const QString fault = zentorak::testing::placementFault(control, geometry);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(textOf(control), text);
        QCOMPARE(control->isEnabled(), enabled);
        // pixelSize() is -1 for a font set in points, so a point size fails here even if it looks
        // the same on one screen.
        QCOMPARE(control->font().pixelSize(), fontPixels);
    }

    void windowAsDesigned() {
        TForm1 form;
        form.show();
        // The size of the window frame is known only once the window is on screen, and the
        // position checked below includes that frame.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.windowTitle(), QString("Zentorak"));
        QCOMPARE(zentorak::outerSize(&form), QSize(465, 340));
        QCOMPARE(form.frameGeometry().topLeft(), QPoint(195, 118));
        QVERIFY(form.CheckBox1->isChecked());
        QVERIFY(!form.RadioButton1->isChecked());
        QVERIFY(form.RadioButton2->isChecked());
        // The form hands out its progress bar through a more general type. The cast holds only as
        // long as the object behind it is a QtProgressBar.
        auto& progress = static_cast<zentorak::QtProgressBar&>(form.progressBar());
        QCOMPARE(progress.min(), 0);
        QCOMPARE(progress.max(), 100);
        QCOMPARE(progress.position(), 0);
        QVERIFY(form.ProgressBar1->isVisible());
        QVERIFY(form.plotBitmap.isNull());
        // QApplication::focusWidget() is null while no window of the program has the focus, so the
        // check has to wait for activation.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(QApplication::focusWidget(), form.button1);
    }

    void menuAsDesigned() {
        // The plot file items are the program's: its windows put them in the File menu.
        ProgramWindows windows;
        TForm1& form = windows.form1;
        const QList<QAction*> menus = form.menuBar()->actions();
        // This also guards the loop below, which uses each menu's index in two lists of four; a
        // fifth menu ends the test here instead of reading past them.
        QCOMPARE(menus.size(), 4);
        // The plot file items stand above "Exit", apart from it; the view options below "Options".
        const QStringList file = {QString::fromUtf8("Open…"), "Save", QString::fromUtf8("Save As…"),
                                  "", "Exit"};
        // A separator is an action with no text, so it shows up as the empty string between "Save
        // As…" and "Exit".
        const QList<std::pair<QMenu*, QStringList>> expected = {
            {form.File1, file},
            {form.Settings1,
             {"Options", "Connect points", "Grid", "Readable axes", "Wide legend",
              "Points of interest"}},
            {form.Tools1, {QString::fromUtf8("Analysis…")}},
            {form.About1, {"Help", "About"}}};
        const QStringList titles = {"File", "Settings", "Tools", "Help"};
        for (int i = 0; i < menus.size(); ++i) {
            QCOMPARE(menus[i]->menu(), expected[i].first);
            QCOMPARE(menus[i]->text(), titles[i]);
            QStringList items;
            for (QAction* item : expected[i].first->actions())
                items << item->text();
            QCOMPARE(items, expected[i].second);
        }
    }

    void tabOrderAsDesigned() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // button1 stands at both ends: seven Tab presses go once round the window and must come
        // back to where they started.
        const QList<QWidget*> order = {form.button1,   form.Edit2,        form.Edit3, form.Edit4,
                                       form.CheckBox1, form.RadioButton2, form.Memo1, form.button1};
        // Edit5 and Edit6 are disabled, and Tab enters the radio group at its selected button.
        QCOMPARE(QApplication::focusWidget(), order.front());
        for (int i = 1; i < order.size(); ++i) {
            // The key goes to whichever control has the focus now, so a wrong stop fails at its
            // own step.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
        // Unchecking enables Edit5 and Edit6, which must then come between the check box and the
        // radio buttons.
        form.CheckBox1->setChecked(false);
        form.CheckBox1->setFocus();
        QTest::keyClick(form.CheckBox1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.Edit5);
        QTest::keyClick(form.Edit5, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.Edit6);
        // The selected button is the group's one Tab stop. With RadioButton1 selected, Tab from
        // Edit6 lands on it, and the next Tab skips RadioButton2 and goes to Memo1.
        form.RadioButton1->setChecked(true);
        QTest::keyClick(form.Edit6, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.RadioButton1);
        QTest::keyClick(form.RadioButton1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.Memo1);
    }

    // Switching automatic ranging back on disables the two boxes but keeps what was typed, so "-3"
    // and "7" are there again when the user next turns it off.
    void rangingCheckBoxEnablesTheValueRangeBoxes() {
        TForm1 form;
        form.show();
        QTest::mouseClick(form.CheckBox1, Qt::LeftButton);
        QVERIFY(!form.CheckBox1->isChecked());
        QVERIFY(form.Edit5->isEnabled());
        QVERIFY(form.Edit6->isEnabled());
        QVERIFY(!form.autoRangeChecked());
        QTest::keyClicks(form.Edit5, "-3");
        QTest::keyClicks(form.Edit6, "7");

        QTest::mouseClick(form.CheckBox1, Qt::LeftButton);
        QVERIFY(form.CheckBox1->isChecked());
        QVERIFY(!form.Edit5->isEnabled());
        QVERIFY(!form.Edit6->isEnabled());
        QCOMPARE(form.Edit5->text(), QString("-3"));
        QCOMPARE(form.Edit6->text(), QString("7"));
    }

    // Clicking one button must clear the other, and radianChecked() must follow the click both
    // ways.
    void radioButtonsFormOneGroup() {
        TForm1 form;
        form.show();
        QTest::mouseClick(form.RadioButton1, Qt::LeftButton);
        QVERIFY(form.radianChecked());
        QVERIFY(!form.RadioButton2->isChecked());
        QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
        QVERIFY(!form.radianChecked());
    }

    // A line break ends a line and does not by itself start another: "X" and one break is one
    // formula, "X" and two breaks is a formula and an empty line. An empty box has no lines at
    // all, not one empty line.
    void formulaBoxTakesLinesAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("one line, break after it") << "X\n" << QStringList{"X"};
        QTest::newRow("two breaks: an empty second line") << "X\n\n" << QStringList{"X", ""};
        QTest::newRow("two formulas") << "sin(X)\nX^2" << QStringList{"sin(X)", "X^2"};
    }
    void formulaBoxTakesLinesAsTyped() {
        QFETCH(QString, typed);
        QFETCH(QStringList, lines);
        TForm1 form;
        form.show();
        form.Memo1->setFocus();
        // Splitting gives one part more than there are breaks, so Return is pressed before each
        // part but the first. "X\n\n" becomes "X" and two empty parts: one letter, then Return
        // twice.
        const QStringList parts = typed.split('\n');
        for (int i = 0; i < parts.size(); ++i) {
            if (i > 0) QTest::keyClick(form.Memo1, Qt::Key_Return);
            QTest::keyClicks(form.Memo1, parts[i]);
        }
        QStringList got;
        for (const std::string& line : form.formulaLines())
            got << QString::fromStdString(line);
        QCOMPARE(got, lines);
    }

    void formulaBoxWrapsWithoutScrollBarsAndTabMovesOn() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // 161 characters, far more than fit across a box 441 pixels wide. The text must wrap on
        // screen and still count as a single formula.
        const QString longFormula = QString("X+").repeated(80) + "X";
        form.Memo1->setFocus();
        QTest::keyClicks(form.Memo1, longFormula);
        QCOMPARE(form.formulaLines().size(), size_t{1});
        // The block is the formula as typed, while its layout counts the rows it takes on screen.
        QVERIFY(form.Memo1->document()->firstBlock().layout()->lineCount() > 1);
        QCOMPARE(form.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(form.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QTest::keyClick(form.Memo1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form.button1);
        QVERIFY(!form.Memo1->toPlainText().contains('\t'));
    }

    void exitClosesTheMainWindow() {
        TForm1 form;
        form.show();
        form.Exit1->trigger();
        QVERIFY(!form.isVisible());
    }

    void defaultsAreSetAtStartUp() {
        TForm1 form;
        // The constructor leaves the plot size at 0. The defaults are there only after the window
        // has been shown, so code that reads the state earlier gets zeros.
        QCOMPARE(form.state.plotWidth, 0);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(form.state.labelCount, 10);
        QCOMPARE(form.state.plotWidth, 800);
        QCOMPARE(form.state.plotHeight, 600);
    }
};

// Supplies main() with a QApplication. The moc file is included after it because the Q_OBJECT
// class is defined in this .cpp and not in a header.
QTEST_MAIN(MainWindowTest)
#include "mainwin_test.moc"
