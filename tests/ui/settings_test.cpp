// The settings dialog: what each showing reads, the arrow pairs, and what "Ok", "Cancel" and
// the close box store.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "sampling/plotstate.h"
#include "tests/ui/uitest.h"
#include "ui/desktop/outersize.h"
#include "ui/windows/settings.h"

using zentorak::PlotState;
using zentorak::TForm3;
using zentorak::UpDown;
using zentorak::testing::ErrorBoxWatch;
using zentorak::testing::runModal;

namespace {

// The state as the main window's first activation leaves it.
PlotState startState() {
    PlotState state;
    // The label count of 10 differs from the 15 that the dialog's box starts with, so a test can
    // tell a stored count from an untouched one.
    state.labelCount = 10;
    state.plotWidth = 800;
    state.plotHeight = 600;
    return state;
}

// Clicks in the middle column, two pixels below the top edge or on the third row from the bottom.
// For the 17 x 25 control of the design that is (8, 2) or (8, 22), well inside the upper or lower
// half.
void press(UpDown* arrows, UpDown::Arrow arrow) {
    const QPoint upper(arrows->width() / 2, 2);
    const QPoint lower(arrows->width() / 2, arrows->height() - 3);
    QTest::mouseClick(arrows, Qt::LeftButton, {}, arrow == UpDown::Arrow::Up ? upper : lower);
}

// The box and arrow pair of a row: 1 = width, 2 = height, 3 = label count.
QLineEdit* box(TForm3& dialog, int which) {
    // Numbers other than 1 and 2 fall through to the label count box, so callers must stay within
    // 1..3.
    return which == 1 ? dialog.Edit1 : which == 2 ? dialog.Edit2 : dialog.Edit3;
}
// Must keep the same numbering as box(), since the arrow tests press the pair of one number and
// read the box of the same number.
UpDown* arrowsOf(TForm3& dialog, int which) {
    return which == 1 ? dialog.UpDown1 : which == 2 ? dialog.UpDown2 : dialog.UpDown3;
}

}  // namespace

// Each case builds its own PlotState and a dialog over it; the state is declared first and so
// outlives the dialog. Cases about layout and arrows use a plain show(), while those about storing
// go through runModal, whose lambda acts as the user while the dialog is open. The stored values
// are then checked in the state, separately from the texts in the boxes.
class SettingsTest : public QObject {
    Q_OBJECT

  private slots:
    void windowAsDesigned() {
        PlotState state = startState();
        TForm3 dialog(state);
        dialog.show();
        // The window frame is known only once the window is on screen, so the measurements below
        // have to wait for it.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QString("Settings"));
        QCOMPARE(zentorak::outerSize(&dialog), QSize(239, 202));
        QCOMPARE(dialog.frameGeometry().topLeft(), QPoint(192, 114));
        // Each row holds a control, its x, y, width and height, and the text it shows.
        const QList<std::tuple<QWidget*, QRect, QString>> design = {
            {dialog.Edit3, {8, 16, 33, 21}, "15"},
            {dialog.UpDown3, {40, 16, 17, 25}, ""},
            {dialog.Label1, {72, 24, 101, 13}, QString::fromUtf8("Értéksürüsség kiírása")},
            {dialog.Edit1, {8, 48, 33, 21}, "800"},
            {dialog.UpDown1, {40, 48, 17, 25}, ""},
            {dialog.Label2, {72, 56, 131, 13}, QString::fromUtf8("Függvény ablak szélessége")},
            {dialog.Edit2, {8, 80, 33, 21}, "600"},
            {dialog.UpDown2, {40, 80, 17, 25}, ""},
            {dialog.Label3, {72, 88, 133, 13}, QString::fromUtf8("Függvény ablak magassága")},
            {dialog.Button1, {8, 120, 75, 25}, "Ok"},
            {dialog.Button2, {96, 120, 75, 25}, "Cancel"},
        };
        for (const auto& [control, geometry, text] : design) {
            // The fault is a description that is empty when the placement is right, so a failure
            // prints what is wrong and not just that something is.
            const QString fault = zentorak::testing::placementFault(control, geometry);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            // The casts pick out the kinds of control that carry text; an arrow pair matches none
            // of them and leaves this empty.
            QString shown;
            if (auto* edit = qobject_cast<QLineEdit*>(control)) shown = edit->text();
            if (auto* label = qobject_cast<QLabel*>(control)) shown = label->text();
            if (auto* button = qobject_cast<QPushButton*>(control)) shown = button->text();
            QCOMPARE(shown, text);
            QCOMPARE(control->font().pixelSize(), 11);
        }
        // Tab order: width, height, label count, "Ok", "Cancel".
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // The first box is listed again at the end, so the fifth Tab checks that the focus wraps
        // round from "Cancel".
        const QList<QWidget*> order = {dialog.Edit1,   dialog.Edit2,   dialog.Edit3,
                                       dialog.Button1, dialog.Button2, dialog.Edit1};
        QCOMPARE(QApplication::focusWidget(), order.front());
        for (int i = 1; i < order.size(); ++i) {
            // The key goes to whichever control has the focus now, so each step starts where the
            // one before it ended.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
    }

    // The size boxes show the state's 800 and 600, but the label count box shows its own 15 and
    // not the state's 10. "Ok" then writes that 15 into the state without the user having typed
    // anything.
    void firstShowingThenOkStoresTheLabelCount() {
        PlotState state = startState();
        TForm3 dialog(state);
        // Filled inside the lambda and compared after it, because a failing QCOMPARE in there
        // would return from the lambda only and let the test run on.
        QStringList shown;
        QVERIFY(runModal(dialog, [&] {
            shown = {dialog.Edit1->text(), dialog.Edit2->text(), dialog.Edit3->text()};
            QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        }));
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(shown, (QStringList{"800", "600", "15"}));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(state.labelCount, 15);
        QCOMPARE(state.plotWidth, 800);
        QCOMPARE(state.plotHeight, 600);
    }

    void arrowsStepTheirBoxByOne_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("arrows");  // u = upper, d = lower
        QTest::addColumn<QStringList>("after");
        // The letters and the expected texts run in parallel, one text per press, so both must
        // have the same length: from 800, u gives 801, d gives 800 and the second d gives 799.
        QTest::newRow("width up, down, down") << 1 << "800"
                                              << "udd" << QStringList{"801", "800", "799"};
        QTest::newRow("height down") << 2 << "600"
                                     << "d" << QStringList{"599"};
        QTest::newRow("label count up") << 3 << "15"
                                        << "u" << QStringList{"16"};
        QTest::newRow("no lower limit") << 3 << "0"
                                        << "dd" << QStringList{"-1", "-2"};
        // The text is read as the number 7 and the result is written back in plain form, so the
        // spaces and the plus sign are gone after one step.
        QTest::newRow("leading spaces and sign") << 1 << "  +7"
                                                 << "u" << QStringList{"8"};
        // 2147483646 + 1 is the largest 32-bit value, the last upward step that is still accepted;
        // the next row does the same at the lower end.
        QTest::newRow("up to the largest") << 1 << "2147483646"
                                           << "u" << QStringList{"2147483647"};
        QTest::newRow("down to the smallest") << 2 << "-2147483647"
                                              << "d" << QStringList{"-2147483648"};
    }
    void arrowsStepTheirBoxByOne() {
        QFETCH(int, which);
        QFETCH(QString, start);
        QFETCH(QString, arrows);
        QFETCH(QStringList, after);
        PlotState state = startState();
        TForm3 dialog(state);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        box(dialog, which)->setText(start);
        // Taken after the chosen box is set and before any press. The list counts from 0 and the
        // boxes from 1, hence the other - 1 below.
        const QStringList before = {dialog.Edit1->text(), dialog.Edit2->text(),
                                    dialog.Edit3->text()};
        for (int i = 0; i < arrows.size(); ++i) {
            press(arrowsOf(dialog, which),
                  arrows[i] == 'u' ? UpDown::Arrow::Up : UpDown::Arrow::Down);
            QCOMPARE(box(dialog, which)->text(), after[i]);
        }
        // The other boxes and the stored values are untouched.
        for (int other = 1; other <= 3; ++other)
            if (other != which) QCOMPARE(box(dialog, other)->text(), before[other - 1]);
        QCOMPARE(state.plotWidth, 800);
    }

    // A box that is not a 32-bit integer, or a step beyond the 32-bit range: the error box,
    // and the box keeps its text.
    void anArrowOnABadBoxShowsTheError_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << 1 << "abc"
                                 << "u"
                                 << "'abc' is not a valid integer value.";
        QTest::newRow("empty") << 2 << ""
                               << "d"
                               << "'' is not a valid integer value.";
        QTest::newRow("fraction") << 3 << "1.5"
                                  << "u"
                                  << "'1.5' is not a valid integer value.";
        // The text is one above the largest 32-bit value. Stepping down would bring it back into
        // range, but reading the box fails before any step is made.
        QTest::newRow("beyond int32") << 1 << "2147483648"
                                      << "d"
                                      << "'2147483648' is not a valid integer value.";
        // Here the box itself is valid, so the message names the result of the step, 2147483647 +
        // 1, and not the text in the box. The next row mirrors this at the lower end.
        QTest::newRow("step past the largest") << 1 << "2147483647"
                                               << "u"
                                               << "'2147483648' is not a valid integer value.";
        QTest::newRow("step past the smallest") << 3 << "-2147483648"
                                                << "d"
                                                << "'-2147483649' is not a valid integer value.";
    }
    void anArrowOnABadBoxShowsTheError() {
        QFETCH(int, which);
        QFETCH(QString, text);
        QFETCH(QString, arrow);
        QFETCH(QString, message);
        PlotState state = startState();
        TForm3 dialog(state);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        box(dialog, which)->setText(text);
        // Set up before the press, since the click itself brings up the error box.
        ErrorBoxWatch error;
        press(arrowsOf(dialog, which), arrow == "u" ? UpDown::Arrow::Up : UpDown::Arrow::Down);
        QVERIFY(error.shown());
        QCOMPARE(error.text(), message);
        QCOMPARE(box(dialog, which)->text(), text);
        QVERIFY(dialog.isVisible());
    }

    void cancelStoresNothing() {
        PlotState state = startState();
        TForm3 dialog(state);
        QVERIFY(runModal(dialog, [&] {
            dialog.Edit1->setText("1000");
            QTest::mouseClick(dialog.Button2, Qt::LeftButton);
        }));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(state.plotWidth, 800);
        QString widthShownNext;
        // A second showing of the same dialog tells whether the abandoned 1000 lingers: the width
        // box has to be filled from the state again and show 800.
        QVERIFY(runModal(dialog, [&] {
            widthShownNext = dialog.Edit1->text();
            dialog.reject();
        }));
        QCOMPARE(widthShownNext, QString("800"));
    }

    // All three boxes get valid new values, so any of them being stored would show up in the
    // state.
    void theCloseBoxStoresNothing() {
        PlotState state = startState();
        TForm3 dialog(state);
        QVERIFY(runModal(dialog, [&] {
            dialog.Edit1->setText("1000");
            dialog.Edit2->setText("900");
            dialog.Edit3->setText("4");
            dialog.close();
        }));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(state.plotWidth, 800);
        QCOMPARE(state.plotHeight, 600);
        QCOMPARE(state.labelCount, 10);
    }

    // The label count box keeps its text between showings, even after "Cancel"; a later "Ok"
    // stores it.
    void theLabelCountBoxKeepsItsText() {
        PlotState state = startState();
        TForm3 dialog(state);
        QVERIFY(runModal(dialog, [&] {
            dialog.Edit3->setText("20");
            QTest::mouseClick(dialog.Button2, Qt::LeftButton);
        }));
        QCOMPARE(state.labelCount, 10);
        QString shownNext;
        QVERIFY(runModal(dialog, [&] {
            // If the box were filled from the state at each showing, as the size boxes are, it
            // would read 10 here.
            shownNext = dialog.Edit3->text();
            QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        }));
        QCOMPARE(shownNext, QString("20"));
        QCOMPARE(state.labelCount, 20);
    }

    // Each showing reads the size the plot window left.
    void eachShowingReadsTheCurrentSize() {
        PlotState state = startState();
        TForm3 dialog(state);
        // This showing fills the boxes with 800 and 600, so the next one can show 900 and 700 only
        // by reading the state again.
        QVERIFY(runModal(dialog, [&] { dialog.reject(); }));
        state.plotWidth = 900;
        state.plotHeight = 700;
        QStringList shown;
        QVERIFY(runModal(dialog, [&] {
            shown = {dialog.Edit1->text(), dialog.Edit2->text()};
            dialog.reject();
        }));
        QCOMPARE(shown, (QStringList{"900", "700"}));
    }

    // "Ok" stores in the order width, height, label count; a bad box stops there with the
    // error, and the dialog stays open.
    void okWithABadBoxStoresTheValuesBeforeIt_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<int>>("stored");  // width, height, label count afterwards
        // The height and label count are valid here, yet they stay at 600 and 10, because nothing
        // after the failing box is stored.
        QTest::newRow("bad width")
            << QStringList{"wide", "700", "5"} << "'wide' is not a valid integer value."
            << QList<int>{800, 600, 10};
        // The width has already been stored as 1000 when the height fails, and it is not rolled
        // back.
        QTest::newRow("bad height")
            << QStringList{"1000", "x", "5"} << "'x' is not a valid integer value."
            << QList<int>{1000, 600, 10};
        // The text is all digits but too large for 32 bits, so it is refused like letters are;
        // width and height are stored by then.
        QTest::newRow("bad label count")
            << QStringList{"1000", "700", "99999999999"}
            << "'99999999999' is not a valid integer value." << QList<int>{1000, 700, 10};
    }
    void okWithABadBoxStoresTheValuesBeforeIt() {
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        QFETCH(QList<int>, stored);
        PlotState state = startState();
        TForm3 dialog(state);
        // Starts as false, so the check below also fails if the lambda never gets as far as
        // setting it.
        bool stillOpen = false;
        QString shownMessage;
        QVERIFY(runModal(dialog, [&] {
            // The texts are typed while the dialog is open, because each showing fills the size
            // boxes from the state and would overwrite anything set earlier.
            dialog.Edit1->setText(texts[0]);
            dialog.Edit2->setText(texts[1]);
            dialog.Edit3->setText(texts[2]);
            ErrorBoxWatch error;
            QTest::mouseClick(dialog.Button1, Qt::LeftButton);
            shownMessage = error.text();
            // Read before reject(), which hides the dialog.
            stillOpen = dialog.isVisible();
            // The failed "Ok" leaves the dialog open, so it has to be closed here for the modal
            // run to end.
            dialog.reject();
        }));
        QCOMPARE(shownMessage, message);
        QVERIFY(stillOpen);
        QCOMPARE((QList<int>{state.plotWidth, state.plotHeight, state.labelCount}), stored);
    }
};

QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
