// The view options of the Settings menu: off without a settings file, remembered between runs of
// the program (a temporary settings location stands in for the user's), and the wide legend.

#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "runtime/numtext.h"
#include "tests/ui/programfixture.h"
#include "ui/desktop/viewoptions.h"
#include "ui/plot/widelegend.h"

using namespace zentorak;
using namespace zentorak::testing;

namespace {

const QStringList kOptionItems = {"Connect points", "Grid", "Readable axes", "Wide legend",
                                  "Points of interest"};

// The option items of a main window's Settings menu, by caption.
QAction* optionItem(TForm1& form, const QString& caption) {
    for (QAction* item : form.Settings1->actions())
        if (item->text() == caption) return item;
    return nullptr;
}

QStringList checkedItems(TForm1& form) {
    QStringList checked;
    for (const QString& caption : kOptionItems) {
        QAction* item = optionItem(form, caption);
        if (item && item->isCheckable() && item->isChecked()) checked << caption;
    }
    return checked;
}

}  // namespace

class ViewOptionsTest : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir_;
    std::optional<BlankBitmapDir> dir_;

    // A settings location with no file in it, as on a first run of the program.
    void freshSettings() {
        QVERIFY(settingsDir_.isValid());
        QFile::remove(settingsDir_.filePath("Zentorak/Zentorak.conf"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }

  private slots:
    void initTestCase() {
        setDecimalSeparator('.');
        dir_.emplace();
    }
    void cleanupTestCase() { dir_.reset(); }
    void init() { freshSettings(); }

    // Without a settings file all the items are there, checkable and off, and so are the
    // options in force; nothing is written until an item is toggled.
    void offWithoutASettingsFile() {
        TForm1 form;
        for (const QString& caption : kOptionItems) {
            QAction* item = optionItem(form, caption);
            QVERIFY2(item && item->isCheckable(), qPrintable(caption));
        }
        QCOMPARE(checkedItems(form), QStringList());
        const ViewOptions options = viewOptions();
        QVERIFY(!options.render.connectPoints && !options.render.grid &&
                !options.render.readableAxes && !options.wideLegend && !options.pointsOfInterest);
        QVERIFY(!QFile::exists(settingsDir_.filePath("Zentorak/Zentorak.conf")));
    }

    // Toggled items are in force at once and checked again in the next run's menu.
    void optionsSurviveARestart() {
        {
            TForm1 firstRun;
            optionItem(firstRun, "Grid")->trigger();
            optionItem(firstRun, "Wide legend")->trigger();
            optionItem(firstRun, "Points of interest")->trigger();
            optionItem(firstRun, "Connect points")->trigger();
            optionItem(firstRun, "Connect points")->trigger();  // and off again
            QVERIFY(viewOptions().render.grid && viewOptions().wideLegend &&
                    viewOptions().pointsOfInterest);
            QVERIFY(!viewOptions().render.connectPoints);
        }
        setViewOptions(ViewOptions{});  // a new process starts with nothing in force
        TForm1 nextRun;
        QCOMPARE(checkedItems(nextRun), QStringList({"Grid", "Wide legend", "Points of interest"}));
        QVERIFY(viewOptions().render.grid && viewOptions().wideLegend &&
                viewOptions().pointsOfInterest);
        QVERIFY(!viewOptions().render.connectPoints && !viewOptions().render.readableAxes);
    }

    // The legend: 30 pixels wide as designed; with "Wide legend" as wide as its longest line
    // needs, each line after a short stroke of its curve's colour.
    void wideLegendShowsWholeLines_data() {
        QTest::addColumn<bool>("wide");
        QTest::newRow("designed") << false;
        QTest::newRow("wide legend") << true;
    }
    void wideLegendShowsWholeLines() {
        QFETCH(bool, wide);
        Program program;
        ViewOptions options;
        options.wideLegend = wide;
        setViewOptions(options);
        const QString longLine = "sqrt(abs(x))*ln(abs(x)+1)+sin(x)*cos(x)/(1+x^2)";
        program.type("-1", "1", "10", "x\n" + longLine);
        const PlotSeen plot = program.pressOk([&] {
            QVERIFY(QTest::qWaitFor([&] { return program.form4.isVisible(); }));
            TForm4& legend = program.form4;
            const int outer = outerSize(&legend).width();
            QFont lineFont = legend.font();
            lineFont.setPointSize(10);
            const int textWidth = QFontMetrics(lineFont).horizontalAdvance(longLine);
            if (!wide) {
                QVERIFY2(outer < textWidth, qPrintable(QString::number(outer)));
                return;
            }
            QVERIFY2(legend.width() >= kWideLegendTextLeft + textWidth,
                     qPrintable(QString("%1 < %2").arg(legend.width()).arg(textWidth)));
            QVERIFY(outer <= legend.screen()->availableGeometry().width());
            // The strokes: the first line red, the second blue, left of the text.
            const QImage drawn = legend.grab().toImage();
            const int lineHeight = QFontMetrics(lineFont).height();
            const int strokeColumn = kWideLegendStrokeLeft + kWideLegendStrokeLength / 2;
            QCOMPARE(drawn.pixel(strokeColumn, lineHeight / 2) & kRgbMask, QRgb(0xFF0000));
            QCOMPARE(drawn.pixel(strokeColumn, 15 + lineHeight / 2) & kRgbMask, QRgb(0x0000FF));
        });
        QVERIFY(plot.opened && plot.closed);
    }
};

QTEST_MAIN(ViewOptionsTest)
#include "viewoptions_test.moc"
