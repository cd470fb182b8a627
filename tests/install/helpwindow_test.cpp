// Help → Help and Help → About of the main window: the help window, its text, and the box.

#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>
#include <set>
#include <string>

#include "tests/engine/functions.h"
#include "ui/desktop/helpwindow.h"
#include "ui/version.h"
#include "ui/windows/mainwin.h"
#include "uitest.h"

using namespace zentorak;
using zentorak::testing::MessageBoxWatch;

namespace {

// The first column of the document's table whose header cell is header, header left out.
std::set<std::string> firstColumnOfTable(const QTextDocument& document, const QString& header) {
    // A set, so the order of the rows and a repeated name make no difference when it is compared
    // with the engine's names. It stays empty when no table has the header.
    std::set<std::string> cells;
    // A table is a frame of the document; the cast gives null for the other kinds. Only the root's
    // direct children are looked at, so a table nested in another frame is not found.
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table) continue;
        // A cell has no text of its own to ask for, so a cursor selects from its first position to
        // its last; KeepAnchor makes the second move extend the selection instead of dropping it.
        const auto textAt = [&](int row) {
            const QTextTableCell cell = table->cellAt(row, 0);
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            return cursor.selectedText().trimmed();
        };
        if (textAt(0) != header) continue;
        for (int row = 1; row < table->rows(); ++row)
            cells.insert(textAt(row).toStdString());
    }
    return cells;
}

// Finds the windows by type among all top-level widgets, hidden ones included, so the size of the
// list tells whether asking for the help again made a second window.
QList<HelpWindow*> helpWindows() {
    QList<HelpWindow*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<HelpWindow*>(widget)) found << help;
    return found;
}

}  // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void helpOpensOneModelessWindowBesideTheMainWindow() {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.Help1->trigger();
        form.Help1->trigger();
        const QList<HelpWindow*> windows = helpWindows();
        QCOMPARE(windows.size(), 1);
        HelpWindow* help = windows.first();
        QVERIFY(help->isVisible());
        QCOMPARE(help->windowModality(), Qt::NonModal);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(help->windowTitle(), QString::fromUtf8("Zentorak súgó"));
        // The main window's menu bar stays in sight.
        const QRect menuBar(form.menuWidget()->mapToGlobal(QPoint(0, 0)),
                            form.menuWidget()->size());
        // Both rectangles are in screen coordinates: the menu bar is mapped to them above, and
        // frameGeometry() has them already and counts the title bar and borders too.
        QVERIFY(!help->frameGeometry().intersects(menuBar));

        // Closed and asked for again, the window comes back, still one.
        help->close();
        form.Help1->trigger();
        QCOMPARE(helpWindows().size(), 1);
        QVERIFY(helpWindows().first()->isVisible());
    }

    void helpDescribesEveryFunctionTheEngineKnows() {
        TForm1 form;
        form.show();
        form.Help1->trigger();
        QCOMPARE(helpWindows().size(), 1);
        const QTextDocument& shown = *helpWindows().first()->browser()->document();
        std::set<std::string> engine;
        for (std::string_view name : kFunctionNames)
            engine.emplace(name);
        // Each name in the help's function table, and that table names nothing else.
        const std::set<std::string> listed = firstColumnOfTable(shown, QString::fromUtf8("név"));
        // Equality fails both ways: on a function the help leaves out and on a name in the table
        // that the engine does not know.
        QCOMPARE(listed, engine);
    }

    void helpShowsTheSectionsLaterFeaturesFillIn() {
        TForm1 form;
        form.show();
        form.Help1->trigger();
        const QString text = helpWindows().first()->browser()->toPlainText();
        for (const char* heading :
             {"A főablak", "A képletnyelv", "Beállítások", "Billentyűk", "Hibaüzenetek",
              "Mentés, nyomtatás és parancssor", "Nagyítás és nézetek"})
            QVERIFY2(text.contains(QString::fromUtf8(heading)), heading);
    }

    // Reading the help and coming back is no new start: what the settings stored stays.
    void comingBackFromTheHelpKeepsTheSettings() {
        TForm1 form;
        form.show();
        // Focus changes arrive through the event loop, so each one is waited for. The form's first
        // activation must be over before the values below are set, else it could overwrite them.
        QTRY_COMPARE(QGuiApplication::focusWindow(), form.windowHandle());
        form.state.plotWidth = 1000;
        form.state.labelCount = 20;
        form.Help1->trigger();
        HelpWindow* help = helpWindows().first();
        // The focus has to really leave the form here, or coming back would not activate it a
        // second time and the test would prove nothing.
        QTRY_COMPARE(QGuiApplication::focusWindow(), help->windowHandle());
        form.activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), form.windowHandle());
        QCOMPARE(form.state.plotWidth, 1000);
        QCOMPARE(form.state.labelCount, 20);
    }

    void aboutShowsNameVersionLicenceAndQt() {
        TForm1 form;
        form.show();
        // Created before the trigger, because the box comes up while trigger() runs; its text is
        // read afterwards.
        MessageBoxWatch box;
        form.About2->trigger();
        QVERIFY(box.shown());
        QVERIFY(box.text().contains(QStringLiteral("Zentorak")));
        QVERIFY2(box.text().contains(QString::fromLatin1(kVersion)), qPrintable(box.text()));
        QVERIFY(box.text().contains(QStringLiteral("MIT")));
        // qVersion() is the version of the Qt library running now, which may differ from the one
        // compiled against.
        QVERIFY(box.text().contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())));
        QVERIFY(form.isVisible());
    }
};

QTEST_MAIN(HelpWindowTest)
#include "helpwindow_test.moc"
