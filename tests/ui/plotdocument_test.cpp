// Plot files in the main window: the File menu's new items, a save and reopen that restores every
// box, choice and setting, plain formula files, and malformed or unwritable files that show a
// clear message and change nothing.

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest>

#include "runtime/messages.h"
#include "tests/ui/programfixture.h"
#include "ui/files/plotdocument.h"

using namespace zentorak;
using namespace zentorak::testing;

namespace {

// Everything a plot file keeps, as the main window shows it.
struct Boxes {
    // Edit2 to Edit6 in that order, exactly as shown: spaces and text that is no number count in a
    // comparison.
    QStringList texts;
    bool autoRange;
    // True only when both Edit5 and Edit6 are enabled.
    bool rangeBoxesEnabled;
    // Both radio buttons are kept, though one should imply the other, so that a window with
    // neither or both selected does not compare equal to a proper one.
    bool radian;
    bool degree;
    QString formulas;
    std::int32_t labelCount, plotWidth, plotHeight;
    // Compares member by member, so a field added above is covered at once, provided boxesOf fills
    // it too.
    bool operator==(const Boxes&) const = default;
};

// The values are matched to the members of Boxes by position. A last member left out here would be
// zero on both sides of a comparison and hide a difference.
Boxes boxesOf(TForm1& form) {
    return {{form.Edit2->text(), form.Edit3->text(), form.Edit4->text(), form.Edit5->text(),
             form.Edit6->text()},
            form.CheckBox1->isChecked(),
            form.Edit5->isEnabled() && form.Edit6->isEnabled(),
            form.RadioButton1->isChecked(),
            form.RadioButton2->isChecked(),
            form.Memo1->toPlainText(),
            form.state.labelCount,
            form.state.plotWidth,
            form.state.plotHeight};
}

// Bytes go out as given, with no line end conversion, and an older file of that name is replaced.
// The file is closed on return, so a test can open it straight away. A failed check leaves only
// this helper: the test is marked failed but its next lines still run.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// The result is absolute, which lets tests compare it directly with currentFile() and with the
// names shown in messages.
QString path(const char* name) {
    return QDir::current().filePath(QString::fromUtf8(name));
}

// What File > Open showed: the question about changed boxes (answered with a button's text) and
// the file dialog (answered with openName, or a save dialog with saveName).
struct OpenSeen {
    QStringList questions;
    // Counted each time the timer answers a dialog, so one that refuses its name and stays open
    // counts more than once.
    int fileDialogs = 0;
};

// Open shows its windows modally, so trigger() returns only when they are done. The timer keeps
// firing meanwhile and answers whatever window is in front. The answer must be the exact text of a
// button, since a question that gets no click stays open and holds up the call.
OpenSeen triggerOpen(PlotDocumentMenu& menu, const QString& answer, const QString& openName,
                     const QString& saveName = {}) {
    OpenSeen seen;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Looked for before the file dialog, and followed by a return, so that one tick deals with
        // one window. A box not yet on screen is left for a later tick.
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
            seen.questions << box->text();
            for (QAbstractButton* button : box->buttons())
                if (button->text() == answer) button->click();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog || !dialog->isVisible()) return;
        ++seen.fileDialogs;
        // Saving from the question can bring up a save dialog before the open dialog; the accept
        // mode tells which of the two names to enter.
        const bool saving = dialog->acceptMode() == QFileDialog::AcceptSave;
        // This is the object name of the name box in Qt's own file dialog. A dialog drawn by the
        // desktop has no such child.
        if (auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            nameBox->setText(saving ? saveName : openName);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so it
        // still runs the file dialog's own check of the name.
        static_cast<QDialog*>(dialog)->accept();
    });
    timer.start();
    menu.Open1->trigger();
    return seen;
}

}  // namespace

// Each test starts a Program of its own, but dir_ lasts for the whole run and no test removes the
// files it wrote. A new test should therefore pick file names not used by the others.
class PlotDocumentTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { dir_.emplace(); }
    void cleanupTestCase() { dir_.reset(); }

    void fileMenuHasTheItemsAboveExit() {
        Program program;
        QVERIFY(program.started());
        QStringList items;
        for (const QAction* action : program.form1.File1->actions())
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(items, (QStringList{QString::fromUtf8("Open…"), "Save",
                                     QString::fromUtf8("Save As…"), "-", "Exit"}));
        auto* menu = program.form1.findChild<PlotDocumentMenu*>();
        QVERIFY(menu);
        QCOMPARE(menu->Open1->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(menu->Save1->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    }

    // The default plot document is the main window as the program starts, both ways: read from
    // the window, and put into it.
    void defaultDocumentIsTheStartingMainWindow() {
        Program program;
        QVERIFY(program.started());
        PlotDocumentMenu& menu = *program.windows.plotFiles;
        // Together with the apply below, this ties the defaults of PlotDocument to the designed
        // window. If a starting value changes in one place only, one of the two checks fails.
        QVERIFY(menu.document() == PlotDocument{});
        const Boxes starting = boxesOf(program.form1);
        menu.apply(PlotDocument{});
        QVERIFY(boxesOf(program.form1) == starting);
    }

    void saveAndReopenRestoresEveryBox() {
        Program program;
        QVERIFY(program.started());
        auto* menu = program.form1.findChild<PlotDocumentMenu*>();
        TForm1& form = program.form1;
        // A very long line, to show that neither saving nor reading cuts or splits it.
        const QString longLine(20000, QLatin1Char('x'));
        // The values are chosen to catch a save that tidies them: spaces round a number, an
        // exponent, and "abc" in a number box must all come back as typed text, not as parsed
        // numbers.
        form.Edit2->setText(QStringLiteral(" -7.5 "));
        form.Edit3->setText(QStringLiteral("1E2"));
        form.Edit4->setText(QStringLiteral("123"));
        form.CheckBox1->setChecked(false);
        form.Edit5->setText(QStringLiteral("-2"));
        form.Edit6->setText(QStringLiteral("abc"));
        form.RadioButton1->setChecked(true);
        // Holds an empty line, leading spaces, accented letters and two breaks at the end, each
        // easily lost when a file is read line by line.
        form.Memo1->setPlainText(QString::fromUtf8("sin(x)\n\n  árvíz*x\n") + longLine + "\n\n");
        form.state.labelCount = 7;
        form.state.plotWidth = 900;
        form.state.plotHeight = 333;
        const Boxes saved = boxesOf(form);
        QVERIFY(menu->saveFile(path("all.zplot")));
        QCOMPARE(menu->currentFile(), path("all.zplot"));

        // Back to the starting boxes, then open.
        menu->apply(PlotDocument{});
        // Without this, the comparison after opening could pass even if openFile did nothing.
        QVERIFY(!(boxesOf(form) == saved));
        QVERIFY(menu->openFile(path("all.zplot")));
        QVERIFY(boxesOf(form) == saved);
        QCOMPARE(program.boxes.count(), 0);

        // Opening a file of the starting boxes gives exactly the starting window back.
        writeFile(path("start.zplot"), "zentorak-plot 1\nformulas:\n");
        QVERIFY(menu->openFile(path("start.zplot")));
        QCOMPARE(form.Edit2->text(), QStringLiteral("-100"));
        QVERIFY(form.CheckBox1->isChecked() && !form.Edit5->isEnabled());
        QVERIFY(form.RadioButton2->isChecked() && !form.RadioButton1->isChecked());
        QCOMPARE(form.state.plotWidth, 800);
    }

    void plainFormulaFileFillsTheFormulaBoxOnly() {
        Program program;
        QVERIFY(program.started());
        auto* menu = program.form1.findChild<PlotDocumentMenu*>();
        program.type("-3", "3", "50", "old");
        // There is no "zentorak-plot" line at the top, so the file is read as plain formulas. Its
        // CR LF line ends become single breaks, and the last break is kept.
        writeFile(path("formulas.txt"), "sin(x)\r\nx^2\r\n");
        QVERIFY(menu->openFile(path("formulas.txt")));
        QCOMPARE(program.form1.Memo1->toPlainText(), QStringLiteral("sin(x)\nx^2\n"));
        QCOMPARE(program.form1.Edit2->text(), QStringLiteral("-3"));
        QCOMPARE(program.form1.Edit4->text(), QStringLiteral("50"));
        // Never overwritten in another format: Save asks for a name.
        QCOMPARE(menu->currentFile(), QString());
    }

    void malformedFilesShowTheirReasonAndChangeNothing() {
        Program program;
        QVERIFY(program.started());
        auto* menu = program.form1.findChild<PlotDocumentMenu*>();
        program.type("-3", "3", "50", "x");
        const Boxes before = boxesOf(program.form1);
        struct Case {
            const char* name;
            QByteArray content;
            QString message;
        };
        // One file for each reason to refuse. The first needs its length given, 15 characters and
        // 3 control bytes, because a QByteArray made from a plain string would stop at the zero
        // byte. The Latin-1 bytes do not form valid UTF-8, and the last file is one byte over the
        // limit.
        const Case cases[] = {
            {"binary.zplot", QByteArray("zentorak-plot 1\0\1\2", 18),
             "A fájl nem szöveg: bináris adatot tartalmaz."},
            {"latin1.txt", "x*\xe1rv\xedz", "A fájl nem érvényes UTF-8 szöveg."},
            {"cut.zplot", "zentorak-plot 1\nfrom = 1\n",
             "A rajzfájl csonka: hiányzik a \"formulas:\" sor."},
            {"v9.zplot", "zentorak-plot 9\nformulas:\nx\n",
             "A rajzfájl változata ismeretlen: \"9\" (ez a program az 1. változatot olvassa)."},
            {"big.txt", QByteArray(int(kPlotFileMaxBytes) + 1, 'x'),
             "A fájl túl nagy: legfeljebb 16 MiB lehet."},
        };
        for (const Case& c : cases) {
            writeFile(path(c.name), c.content);
            // Counted afresh for each file, so that each one must raise exactly one box.
            const qsizetype shown = program.boxes.count();
            QVERIFY(!menu->openFile(path(c.name)));
            QCOMPARE(program.boxes.count(), shown + 1);
            QCOMPARE(program.boxes.texts().last(),
                     path(c.name) + ": " + QString::fromUtf8(c.message.toUtf8()));
            QCOMPARE(program.boxes.all().last().icon, QMessageBox::Critical);
            // A file refused part way must not leave some boxes filled: it is checked whole before
            // the window changes.
            QVERIFY(boxesOf(program.form1) == before);
            program.backToMainWindow();
        }
    }

    void unwritableNamesShowAMessageAndKeepTheOldFile() {
        Program program;
        QVERIFY(program.started());
        auto* menu = program.form1.findChild<PlotDocumentMenu*>();
        writeFile(path("regular"), "keep me");
        QDir().mkdir(path("folder.zplot"));
        // The first name treats a regular file as a folder, the second is itself a folder. Both
        // fail whatever rights the user running the test has.
        for (const QString& name : {path("regular") + "/a.zplot", path("folder.zplot")}) {
            const qsizetype shown = program.boxes.count();
            QVERIFY(!menu->saveFile(name));
            QCOMPARE(program.boxes.count(), shown + 1);
            // Only the end is compared, because the system's reason earlier in the message can
            // differ between the two cases.
            QVERIFY(program.boxes.texts().last().endsWith(name + "."));
            // A failed save must not become the current file, or the next Save would go to the
            // same bad name without asking.
            QCOMPARE(menu->currentFile(), QString());
            program.backToMainWindow();
        }
        QFile kept(path("regular"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("keep me"));
        // The folder must still be empty, so the failed save left nothing inside it either.
        QVERIFY(QDir(path("folder.zplot")).isEmpty());
    }

    // Save As onto a full file system: ZENTORAK_FULL_FOLDER names a full one that holds
    // keep.zplot (tests/e2e/full_disk.sh mounts it). The write fails with the system's reason and
    // the old file stays whole.
    void saveOnAFullDiskKeepsTheOldFile() {
        const QString folder = qEnvironmentVariable("ZENTORAK_FULL_FOLDER");
        if (folder.isEmpty()) QSKIP("no full file system given (ZENTORAK_FULL_FOLDER)");
        const QString name = QDir(folder).filePath(QStringLiteral("keep.zplot"));
        QFile old(name);
        QVERIFY(old.open(QIODevice::ReadOnly));
        const QByteArray kept = old.readAll();
        // Closed here and opened again at the end, so the last comparison reads the file that has
        // the name by then, not one still held open from before the save.
        old.close();
        Program program;
        QVERIFY(program.started());
        auto* menu = program.form1.findChild<PlotDocumentMenu*>();
        program.type("-1", "1", "10", "x");
        const qsizetype shown = program.boxes.count();
        QVERIFY(!menu->saveFile(name));
        QCOMPARE(program.boxes.count(), shown + 1);
        QCOMPARE(program.boxes.texts().last(),
                 QString::fromUtf8("A fájl nem írható (No space left on device): ") + name + ".");
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), kept);
        // No temporary file beside it.
        QCOMPARE(
            QDir(folder).entryList({QStringLiteral("keep.zplot?*")}, QDir::Files | QDir::Hidden),
            QStringList());
    }

    // Save with no current file asks for a name, and adds the plot file extension.
    void saveAsksForANameFirst() {
        Program program;
        QVERIFY(program.started());
        auto* menu = program.form1.findChild<PlotDocumentMenu*>();
        program.type("-1", "1", "10", "x");
        bool asked = false;
        QTimer timer;
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // The dialog is answered once; later ticks leave it alone.
            if (!dialog || asked) return;
            asked = true;
            if (auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                nameBox->setText(path("named"));
            static_cast<QDialog*>(dialog)->accept();
        });
        timer.start();
        menu->Save1->trigger();
        QVERIFY(asked);
        QCOMPARE(menu->currentFile(), path("named.zplot"));
        // Read back from disk, which shows that the file was really written under the completed
        // name.
        QCOMPARE(readPlotFile(path("named.zplot").toStdString()).formulas, "x");
    }

    // Open asks before it replaces boxes changed since the last open or save: "Mégse" keeps them
    // and opens nothing, "Elvetés" opens the file, "Mentés" saves them first.
    void openAsksBeforeReplacingChangedBoxes() {
        Program program;
        QVERIFY(program.started());
        PlotDocumentMenu& menu = *program.windows.plotFiles;
        QPlainTextEdit& memo = *program.form1.Memo1;
        writeFile(path("other.zplot"), "zentorak-plot 1\nformulas:\nother");
        const QString question = QString::fromUtf8(messages::unsaved::kQuestion.data());

        // The starting window: nothing to lose, no question.
        QVERIFY(!menu.changedSinceOpenOrSave());
        // No answer is given because no question may come. Opening also makes other.zplot the
        // current file, which the "Mentés" step below relies on.
        OpenSeen seen = triggerOpen(menu, {}, path("other.zplot"));
        QCOMPARE(seen.questions, QStringList());
        QCOMPARE(memo.toPlainText(), QStringLiteral("other"));
        QVERIFY(!menu.changedSinceOpenOrSave());

        memo.setPlainText(QStringLiteral("typed"));
        QVERIFY(menu.changedSinceOpenOrSave());
        seen = triggerOpen(menu, QString::fromUtf8("Mégse"), path("other.zplot"));
        QCOMPARE(seen.questions, QStringList{question});
        // No file dialog at all: the question comes before the user is asked to pick a file, and
        // "Mégse" ends the command there.
        QCOMPARE(seen.fileDialogs, 0);
        QCOMPARE(memo.toPlainText(), QStringLiteral("typed"));

        seen = triggerOpen(menu, QString::fromUtf8("Elvetés"), path("other.zplot"));
        QCOMPARE(seen.questions, QStringList{question});
        QCOMPARE(seen.fileDialogs, 1);
        QCOMPARE(memo.toPlainText(), QStringLiteral("other"));

        // Saved into the current file, then the file opened is the one just saved.
        memo.setPlainText(QStringLiteral("mine"));
        // No save name is passed, since the save goes to the current file. That is also the file
        // then opened, so "mine" in the box has been to disk and back; had the save been skipped,
        // "other" would return.
        seen = triggerOpen(menu, QString::fromUtf8("Mentés"), path("other.zplot"));
        QCOMPARE(seen.questions, QStringList{question});
        QCOMPARE(readPlotFile(path("other.zplot").toStdString()).formulas, "mine");
        QCOMPARE(memo.toPlainText(), QStringLiteral("mine"));
        QVERIFY(!menu.changedSinceOpenOrSave());

        // A setting counts as a change too.
        program.form1.state.labelCount = 3;
        QVERIFY(menu.changedSinceOpenOrSave());
        // The questions answered above are not among the boxes counted here, so 0 means that no
        // other message came up.
        QCOMPARE(program.boxes.count(), 0);
    }

    // "zentorak -e TEXT": the formula box only, and the box holds a change not yet saved.
    void formulasFromTheCommandLineFillTheFormulaBoxOnly() {
        Program program;
        QVERIFY(program.started());
        PlotDocumentMenu& menu = *program.windows.plotFiles;
        const Boxes before = boxesOf(program.form1);
        menu.applyFormulas("sin(x)\nx^2");
        // A copy of the earlier window with only the formulas replaced, so a change to any other
        // box or setting fails the comparison.
        Boxes expected = before;
        expected.formulas = QStringLiteral("sin(x)\nx^2");
        QVERIFY(boxesOf(program.form1) == expected);
        QVERIFY(menu.changedSinceOpenOrSave());
    }

  private:
    // Optional so that it can be made in initTestCase and ended in cleanupTestCase, both while the
    // application object exists.
    std::optional<BlankBitmapDir> dir_;
};

QTEST_MAIN(PlotDocumentTest)
#include "plotdocument_test.moc"
