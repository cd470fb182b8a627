// Every failure the sampling run, the renderer, the plot window and the settings dialog can meet,
// walked through the real windows: each shows its exact message in the error box, leaves what it
// should leave behind, and the main window then makes a plot as usual.

#include <QtTest>
#include <array>
#include <optional>

#include "runtime/numtext.h"
#include "tests/ui/programfixture.h"

using namespace zentorak;
using namespace zentorak::testing;

namespace {

// What the user typed. Settings, when given, are typed into the settings dialog and stored with
// its "Ok" before the main window's "Ok" (for a settings trigger: typed, then the trigger).
struct Inputs {
    const char* from = "-1";
    const char* to = "+1";
    const char* count = "100";
    const char* memo = "x";
    // Edit5 and Edit6, with automatic ranging off.
    std::optional<std::array<const char*, 2>> typedRange = std::nullopt;
    // Width, height and label count.
    std::optional<std::array<const char*, 3>> settings = std::nullopt;
};

// What sets the failure off.
enum class Trigger {
    Ok,          // the main window's "Ok"
    ResizePlot,  // the user resizes the plot window
    ClosePlot,   // the user closes the plot window
    PressPlot,   // a mouse press on the plot
    SettingsOk,  // the settings dialog's "Ok"
    WidthArrow,  // an upper arrow of the settings dialog
    HeightArrow,
    LabelArrow,
};

// "nothing.bmp" from the moment the plot window is up.
enum class Blank { Intact, Missing, NotABitmap };

enum class Plot {
    None,    // no plot window opened
    Failed,  // opened, and its first activation failed: not armed, no legend, nothing copied
    Drawn,   // opened and plotted
};

// plotBitmap once the plot window's first activation is over.
enum class Picture {
    White,           // nothing drawn
    NoCurves,        // axes or labels, no curve pixel
    CurvesNoLabels,  // the red curve and the axes, and no other black pixel
};

struct Stored {
    std::int32_t plotWidth, plotHeight, labelCount;
};

// What a row leaves behind; unset fields are not looked at.
struct Left {
    std::optional<std::array<const char*, 2>> interval = std::nullopt;  // Edit2, Edit3
    std::optional<std::array<double, 2>> range = std::nullopt;          // ymin, ymax
    std::optional<std::int32_t> bar = std::nullopt;  // the progress bar's position
    Plot plot = Plot::None;
    std::optional<Picture> picture = std::nullopt;
    std::optional<Stored> stored = std::nullopt;
    const char* steppedBox = nullptr;  // the text of the box whose arrow was pressed
};

struct Row {
    const char* name;
    Inputs in = {};
    Trigger trigger = Trigger::Ok;
    Blank blank = Blank::Intact;
    const char* message;  // empty: no error
    Left left = {};
};

// The value range that an earlier run left behind, and the settings as the program starts.
constexpr std::array<double, 2> kEarlierRange{-3, 3};
constexpr Stored kStartSettings{800, 600, 10};
// Settings of the user's own, which nothing that fails may set back to the start's.
constexpr std::array<const char*, 3> kOwnSettings{"820", "620", "12"};
constexpr Stored kOwnStored{820, 620, 12};
// The samples of x at the default inputs: -0.98, -0.96, ..., 1.
constexpr std::array<double, 2> kSampledRange{-0.98, 1};
constexpr std::array<const char*, 2> kRewritten{"-1", "1"};
constexpr std::array<const char*, 2> kUntouched{"-1", "+1"};

const Row kRows[] = {
    // The sampling run.
    {.name = "reading the interval: a bound that is not a number",
     .in = {.from = "abc"},
     .message = "'abc' is not a valid floating point value.",
     .left = {.interval = {{"abc", "+1"}}, .range = kEarlierRange, .bar = 0}},
    {.name = "reading the interval: a bound beyond the extended range",
     .in = {.to = "1e5000"},
     .message = "'1e5000' is not a valid floating point value.",
     .left = {.interval = {{"-1", "1e5000"}}, .range = kEarlierRange, .bar = 0}},
    {.name = "reading the interval: a bound beyond the double range",
     .in = {.to = "1e400"},
     .message = "Floating point overflow.",
     .left = {.interval = {{"-1", "1e400"}}, .range = kEarlierRange, .bar = 0}},
    {.name = "reading the sample count: a sample count that is not an integer",
     .in = {.count = "1e3"},
     .message = "'1e3' is not a valid integer value.",
     .left = {.interval = kRewritten, .range = kEarlierRange, .bar = 0}},
    {.name = "reading the sample count: a sample count beyond 32 bits",
     .in = {.count = "2147483648"},
     .message = "'2147483648' is not a valid integer value.",
     .left = {.interval = kRewritten, .range = kEarlierRange, .bar = 0}},
    {.name = "working out the step: no samples",
     .in = {.count = "0"},
     .message = "Floating point division by zero.",
     .left = {.interval = kRewritten, .range = kEarlierRange, .bar = 0}},
    {.name = "working out the step: no samples of an empty interval",
     .in = {.from = "2", .to = "2", .count = "0"},
     .message = "Invalid floating point operation.",
     .left = {.interval = {{"2", "2"}}, .range = kEarlierRange, .bar = 0}},
    {.name = "working out the step: a step beyond the double range",
     .in = {.from = "1e308", .to = "-1e308", .count = "1"},
     .message = "Floating point overflow.",
     .left = {.interval = {{"-1E308", "1E308"}}, .range = kEarlierRange, .bar = 0}},
    {.name = "setting up the progress bar: a negative sample count with a formula",
     .in = {.count = "-1"},
     .message = "QProgressBar property out of range.",
     .left = {.interval = kRewritten, .range = kEarlierRange, .bar = 0}},
    {.name = "setting up the progress bar: a negative sample count without a formula plots nothing",
     .in = {.count = "-1", .memo = ""},
     .message = "",
     .left = {.interval = kRewritten,
              .range = kEarlierRange,
              .bar = 0,
              .plot = Plot::Drawn,
              .picture = Picture::NoCurves}},
    {.name = "sampling: an operand the scanner cannot read",
     .in = {.memo = "2x"},
     .message = "'2X' is not a valid floating point value.",
     .left = {.interval = kRewritten, .range = kEarlierRange, .bar = 1}},
    {.name = "sampling: an invalid operation at the first sample",
     .in = {.memo = "ln(x)"},
     .message = "Invalid floating point operation.",
     .left = {.interval = kRewritten, .range = kEarlierRange, .bar = 1}},
    {.name = "sampling: a division by zero at the first sample",
     .in = {.memo = "ln(x-x)"},
     .message = "Floating point division by zero.",
     .left = {.interval = kRewritten, .range = kEarlierRange, .bar = 1}},
    {.name = "sampling: an overflow",
     .in = {.from = "0", .to = "1000", .count = "1", .memo = "sh(x)"},
     .message = "Floating point overflow.",
     .left = {.interval = {{"0", "1000"}}, .range = kEarlierRange, .bar = 1}},
    // The first line is done; the second fails at its fifth sample, ln(0).
    {.name = "sampling: a fault in the second line",
     .in = {.from = "0", .to = "10", .count = "10", .memo = "x\nln(5-x)"},
     .message = "Floating point division by zero.",
     .left = {.interval = {{"0", "10"}}, .range = {{0, 10}}, .bar = 15}},
    {.name = "sampling: no memory for the points",
     .in = {.count = "2147483647", .memo = "x\nx\nx"},
     .message = "Out of memory.",
     .left = {.interval = kRewritten, .range = kEarlierRange, .bar = 0}},
    {.name = "hand-off: a typed lower end that is not a number",
     .in = {.typedRange = {{"", "5"}}},
     .message = "'' is not a valid floating point value.",
     .left = {.interval = kRewritten, .range = kSampledRange, .bar = 0}},
    {.name = "hand-off: a typed upper end that is not a number",
     .in = {.typedRange = {{"-5", "y"}}},
     .message = "'y' is not a valid floating point value.",
     .left = {.interval = kRewritten, .range = {{-5, 1}}, .bar = 0}},

    // The renderer, inside the plot window's first activation.
    {.name = "render, the axis column: a zero X interval",
     .in = {.from = "2", .to = "2", .count = "10"},
     .message = "Floating point division by zero.",
     .left = {.range = {{-18, 22}}, .plot = Plot::Failed, .picture = Picture::White}},
    {.name = "render, the axis column: a zero X interval at 0",
     .in = {.from = "0", .to = "0", .count = "10"},
     .message = "Invalid floating point operation.",
     .left = {.range = {{-20, 20}}, .plot = Plot::Failed, .picture = Picture::White}},
    {.name = "render, the axis row: a value range too large to widen",
     .in = {.memo = "1e300"},
     .message = "Floating point division by zero.",
     .left = {.range = {{1e300, 1e300}}, .plot = Plot::Failed, .picture = Picture::White}},
    {.name = "render, the labels: label count 0",
     .in = {.settings = {{"800", "600", "0"}}},
     .message = "Floating point division by zero.",
     .left = {.plot = Plot::Failed, .picture = Picture::NoCurves, .stored = {{800, 600, 0}}}},
    {.name = "render, the labels: a height of 50 leaves no band for the labels",
     .in = {.settings = {{"800", "50", "10"}}},
     .message = "Floating point division by zero.",
     .left = {.plot = Plot::Failed, .picture = Picture::NoCurves, .stored = {{800, 50, 10}}}},
    {.name = "render, the labels: a label count below 0 draws no labels",
     .in = {.settings = {{"800", "600", "-1"}}},
     .message = "",
     .left = {.plot = Plot::Drawn, .picture = Picture::CurvesNoLabels, .stored = {{800, 600, -1}}}},
    {.name = "render: samples and axes outside the bitmap are no error",
     .in = {.from = "10", .to = "20", .typedRange = {{"0", "5"}}},
     .message = "",
     .left = {.range = {{0, 5}}, .plot = Plot::Drawn, .picture = Picture::NoCurves}},

    // The plot window.
    {.name = "resize: nothing.bmp missing",
     .in = {.settings = kOwnSettings},
     .trigger = Trigger::ResizePlot,
     .blank = Blank::Missing,
     .message = "Cannot open file nothing.bmp.",
     .left = {.plot = Plot::Drawn, .stored = kOwnStored}},
    {.name = "resize: nothing.bmp not a bitmap",
     .in = {.settings = kOwnSettings},
     .trigger = Trigger::ResizePlot,
     .blank = Blank::NotABitmap,
     .message = "Bitmap image is not valid.",
     .left = {.plot = Plot::Drawn, .stored = kOwnStored}},
    {.name = "close: nothing.bmp missing",
     .in = {.settings = kOwnSettings},
     .trigger = Trigger::ClosePlot,
     .blank = Blank::Missing,
     .message = "Cannot open file nothing.bmp.",
     .left = {.plot = Plot::Drawn, .stored = kOwnStored}},
    {.name = "close: nothing.bmp not a bitmap",
     .in = {.settings = kOwnSettings},
     .trigger = Trigger::ClosePlot,
     .blank = Blank::NotABitmap,
     .message = "Bitmap image is not valid.",
     .left = {.plot = Plot::Drawn, .stored = kOwnStored}},
    {.name = "read-out: plot width 0",
     .in = {.settings = {{"0", "600", "10"}}},
     .trigger = Trigger::PressPlot,
     .message = "Floating point division by zero.",
     .left = {.plot = Plot::Drawn, .stored = {{0, 600, 10}}}},
    {.name = "read-out: plot height 50",
     .in = {.memo = "", .settings = {{"800", "50", "-1"}}},
     .trigger = Trigger::PressPlot,
     .message = "Floating point division by zero.",
     .left = {.plot = Plot::Drawn, .stored = {{800, 50, -1}}}},

    // The settings dialog.
    {.name = "settings Ok: a width that is not an integer",
     .in = {.settings = {{"wide", "700", "20"}}},
     .trigger = Trigger::SettingsOk,
     .message = "'wide' is not a valid integer value.",
     .left = {.stored = kStartSettings}},
    {.name = "settings Ok: a height that is not an integer",
     .in = {.settings = {{"900", "", "20"}}},
     .trigger = Trigger::SettingsOk,
     .message = "'' is not a valid integer value.",
     .left = {.stored = {{900, 600, 10}}}},
    {.name = "settings Ok: a label count that is not an integer",
     .in = {.settings = {{"900", "700", "1.5"}}},
     .trigger = Trigger::SettingsOk,
     .message = "'1.5' is not a valid integer value.",
     .left = {.stored = {{900, 700, 10}}}},
    {.name = "settings arrow: a width that is not an integer",
     .in = {.settings = {{"8o0", "600", "15"}}},
     .trigger = Trigger::WidthArrow,
     .message = "'8o0' is not a valid integer value.",
     .left = {.stored = kStartSettings, .steppedBox = "8o0"}},
    {.name = "settings arrow: a height that is not an integer",
     .in = {.settings = {{"800", " ", "15"}}},
     .trigger = Trigger::HeightArrow,
     .message = "' ' is not a valid integer value.",
     .left = {.stored = kStartSettings, .steppedBox = " "}},
    {.name = "settings arrow: a label count that is not an integer",
     .in = {.settings = {{"800", "600", "x"}}},
     .trigger = Trigger::LabelArrow,
     .message = "'x' is not a valid integer value.",
     .left = {.stored = kStartSettings, .steppedBox = "x"}},
    {.name = "settings arrow: a step past the 32-bit range",
     .in = {.settings = {{"800", "600", "2147483647"}}},
     .trigger = Trigger::LabelArrow,
     .message = "'2147483648' is not a valid integer value.",
     .left = {.stored = kStartSettings, .steppedBox = "2147483647"}},
};

bool isSettingsTrigger(Trigger trigger) {
    return trigger == Trigger::SettingsOk || trigger == Trigger::WidthArrow ||
           trigger == Trigger::HeightArrow || trigger == Trigger::LabelArrow;
}

// Every black pixel lies on an axis: in a row or a column that is black across most of the
// bitmap.
bool onlyAxesAreBlack(const QImage& image) {
    const auto black = [&](int x, int y) { return (image.pixel(x, y) & kRgbMask) == kBlackRgb; };
    QList<int> blackInRow(image.height());
    QList<int> blackInColumn(image.width());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (black(x, y)) ++blackInRow[y], ++blackInColumn[x];
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (black(x, y) && 2 * blackInRow[y] <= image.width() &&
                2 * blackInColumn[x] <= image.height())
                return false;
    return true;
}

bool pictureIs(const QImage& bitmap, Picture picture) {
    switch (picture) {
        case Picture::White:
            return !bitmap.isNull() && allWhite(bitmap);
        case Picture::NoCurves:
            return hasColour(bitmap, kBlackRgb) && !hasColour(bitmap, kRedRgb);
        case Picture::CurvesNoLabels:
            return hasColour(bitmap, kRedRgb) && onlyAxesAreBlack(bitmap);
    }
    return false;
}

UpDown* arrowsOf(TForm3& dialog, Trigger trigger) {
    switch (trigger) {
        case Trigger::WidthArrow:
            return dialog.UpDown1;
        case Trigger::HeightArrow:
            return dialog.UpDown2;
        default:
            return dialog.UpDown3;
    }
}

QLineEdit* boxOf(TForm3& dialog, Trigger trigger) {
    switch (trigger) {
        case Trigger::WidthArrow:
            return dialog.Edit1;
        case Trigger::HeightArrow:
            return dialog.Edit2;
        default:
            return dialog.Edit3;
    }
}

void pressUpperArrow(UpDown* arrows) {
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, 2));
}

}  // namespace

class FailureRowsTest : public QObject {
    Q_OBJECT

    std::optional<BlankBitmapDir> dir_;

    void breakBlank(Blank blank) {
        if (blank == Blank::Missing) dir_->remove();
        if (blank == Blank::NotABitmap) dir_->write("BM this is no bitmap");
    }

    // The settings dialog: the row's texts typed, the trigger pressed, its error answered; the
    // dialog must still be open then, and "Cancel" closes it.
    void walkInSettings(Program& program, const Row& row, bool& stillOpen, QString& boxText) {
        TForm3& dialog = program.form3;
        program.inSettings([&] {
            const auto& texts = *row.in.settings;
            dialog.Edit1->setText(texts[0]);
            dialog.Edit2->setText(texts[1]);
            dialog.Edit3->setText(texts[2]);
            const qsizetype before = program.boxes.count();
            if (row.trigger == Trigger::SettingsOk)
                QTest::mouseClick(dialog.Button1, Qt::LeftButton);
            else
                pressUpperArrow(arrowsOf(dialog, row.trigger));
            QVERIFY(program.boxes.waitForMoreThan(before));
            stillOpen = dialog.isVisible();
            boxText = boxOf(dialog, row.trigger)->text();
            QTest::mouseClick(dialog.Button2, Qt::LeftButton);
        });
    }

    // While the plot window is open after its first activation: the row's trigger, and what the
    // plot window shows of it.
    void walkInPlot(Program& program, const Row& row, bool& resizeDidNothing) {
        TForm2& plot = program.form2;
        breakBlank(row.blank);
        const qsizetype before = program.boxes.count();
        switch (row.trigger) {
            case Trigger::ResizePlot: {
                // The resize fails before the size or the picture change, every time.
                const QImage picture = program.form1.plotBitmap;
                const Stored stored{program.form1.state.plotWidth, program.form1.state.plotHeight,
                                    program.form1.state.labelCount};
                for (const QSize outer : {QSize(900, 700), QSize(700, 500)}) {
                    const qsizetype shown = program.boxes.count();
                    UI_STEP(program.resizePlotWindow(outer));
                    QVERIFY(program.boxes.waitForMoreThan(shown));
                    QCOMPARE(program.form1.state.plotWidth, stored.plotWidth);
                    QCOMPARE(program.form1.state.plotHeight, stored.plotHeight);
                    QCOMPARE(program.form1.plotBitmap, picture);
                }
                QCOMPARE(program.boxes.count(), before + 2);
                QCOMPARE(program.boxes.texts().last(), QString(row.message));
                UI_STEP(dir_->restore());
                break;
            }
            case Trigger::ClosePlot: {
                const QSize outer = outerSize(&plot);
                program.closePlotWindow();
                QVERIFY(!plot.isVisible());
                // Blanked to white at the size it had; the legend hidden.
                QCOMPARE(program.form1.plotBitmap.size(), outer);
                QVERIFY(allWhite(program.form1.plotBitmap));
                QVERIFY(!program.form4.isVisible());
                QVERIFY(!program.form1.state.legendShown);
                break;
            }
            case Trigger::PressPlot:
                // On a white pixel: the division comes before the pixel test.
                QTest::mouseClick(plot.Image1, Qt::LeftButton, {}, QPoint(0, 0));
                break;
            default: {
                // A window without a plot is not armed: a resize does nothing.
                if (program.form1.state.resizeArmed) break;
                const Stored stored{program.form1.state.plotWidth, program.form1.state.plotHeight,
                                    program.form1.state.labelCount};
                const QSize resized(640, 480);
                UI_STEP(program.resizePlotWindow(resized));
                QVERIFY(QTest::qWaitFor([&] { return outerSize(&plot) == resized; }));
                QVERIFY(eventsDrained());
                resizeDidNothing = program.form1.state.plotWidth == stored.plotWidth &&
                                   program.form1.state.plotHeight == stored.plotHeight &&
                                   program.boxes.count() == before;
            }
        }
        if (row.trigger != Trigger::Ok) QVERIFY(program.boxes.waitForMoreThan(before));
    }

  private slots:
    void initTestCase() {
        setDecimalSeparator('.');
        dir_.emplace();
    }
    void cleanupTestCase() { dir_.reset(); }

    void everyFailureRow_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i)
            QTest::newRow(kRows[i].name) << i;
    }
    void everyFailureRow() {
        QFETCH(int, index);
        const Row& row = kRows[index];
        UI_STEP(dir_->restore());
        Program program;
        QVERIFY(program.started());
        program.type(row.in.from, row.in.to, row.in.count, row.in.memo);
        if (row.in.typedRange) {
            program.form1.CheckBox1->setChecked(false);
            program.form1.Edit5->setText((*row.in.typedRange)[0]);
            program.form1.Edit6->setText((*row.in.typedRange)[1]);
        }
        program.form1.state.ymin = kEarlierRange[0];
        program.form1.state.ymax = kEarlierRange[1];

        bool settingsStillOpen = false;
        QString steppedBox;
        bool resizeDidNothing = false;
        PlotSeen plot;
        if (isSettingsTrigger(row.trigger)) {
            walkInSettings(program, row, settingsStillOpen, steppedBox);
        } else {
            if (row.in.settings) {
                const auto& texts = *row.in.settings;
                UI_STEP(program.storeSettings(texts[0], texts[1], texts[2]));
            }
            plot = program.pressOk([&] { walkInPlot(program, row, resizeDidNothing); });
        }
        if (QTest::currentTestFailed()) return;
        // Back to the main window, as a window manager activates it: the state is looked at
        // from there.
        UI_STEP(program.backToMainWindow());

        // The message in the error box: once, or for a resize once each time.
        const QString message = QString::fromUtf8(row.message);
        const qsizetype times = message.isEmpty() ? 0 : row.trigger == Trigger::ResizePlot ? 2 : 1;
        QCOMPARE(program.boxes.count(), times);
        for (const MessageBoxWatch::Shown& shown : program.boxes.all()) {
            QCOMPARE(shown.text, message);
            QCOMPARE(shown.icon, QMessageBox::Critical);
            QCOMPARE(shown.title, QString("failurerows_test"));  // the program file's name
        }

        // What it leaves.
        const Left& left = row.left;
        const PlotState& state = program.form1.state;
        if (left.interval) {
            QCOMPARE(program.form1.Edit2->text(), QString((*left.interval)[0]));
            QCOMPARE(program.form1.Edit3->text(), QString((*left.interval)[1]));
        }
        if (left.range) {
            QCOMPARE(state.ymin, (*left.range)[0]);
            QCOMPARE(state.ymax, (*left.range)[1]);
        }
        if (left.bar) QCOMPARE(program.progress().position(), *left.bar);
        QCOMPARE(state.curves, nullptr);  // released, whichever way the run ended
        if (left.stored) {
            QCOMPARE(state.plotWidth, left.stored->plotWidth);
            QCOMPARE(state.plotHeight, left.stored->plotHeight);
            QCOMPARE(state.labelCount, left.stored->labelCount);
        }
        if (left.steppedBox) QCOMPARE(steppedBox, QString(left.steppedBox));
        if (isSettingsTrigger(row.trigger)) QVERIFY(settingsStillOpen);

        QCOMPARE(plot.opened, left.plot != Plot::None);
        if (left.plot != Plot::None) QVERIFY(plot.closed);
        if (left.plot == Plot::Failed) {
            QVERIFY(!plot.armed);
            QVERIFY(!plot.legendShown && !plot.legendVisible);
            QVERIFY(plot.shown.isNull());
            QCOMPARE(plot.image1, QRect(48, 16, 9, 9));
            QVERIFY(resizeDidNothing);
        }
        if (left.plot == Plot::Drawn) {
            QVERIFY(plot.armed);
            QCOMPARE(plot.image1, QRect(QPoint(0, 0), plot.outer));
            QVERIFY(!plot.shown.isNull());
        }
        if (left.picture) QVERIFY(pictureIs(plot.bitmap, *left.picture));
        QVERIFY(!program.form4.isVisible());
        QVERIFY(!state.legendShown);

        expectAPlotAsUsual(program, *dir_);
    }

    // A render that fails in a later showing of the plot window: the window stays white, never
    // showing the plot of an earlier showing, and a press where that plot's curve was shows
    // nothing.
    void aFailedRenderShowsNoEarlierPlot_data() {
        QTest::addColumn<QString>("labelCount");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        // The axes are drawn into the bitmap before the labels fail.
        QTest::newRow("label count 0") << "0"
                                       << "-1"
                                       << "1"
                                       << "Floating point division by zero.";
        // Nothing is drawn before the column of X = 0 fails.
        QTest::newRow("a zero X interval") << "10"
                                           << "2"
                                           << "2"
                                           << "Floating point division by zero.";
    }
    void aFailedRenderShowsNoEarlierPlot() {
        QFETCH(QString, labelCount);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        UI_STEP(dir_->restore());
        Program program;
        QVERIFY(program.started());
        program.type("-1", "1", "1000", "x");
        const PlotSeen earlier = program.pressOk();
        QVERIFY(earlier.armed && earlier.closed);
        QVERIFY(hasColour(earlier.window, kRedRgb));
        UI_STEP(program.backToMainWindow());

        UI_STEP(program.storeSettings("800", "600", labelCount));
        program.type(from, to, "1000", "0-x");
        const QPoint wasRed = [&] {
            for (int y = 0; y < earlier.window.height(); ++y)
                for (int x = 0; x < earlier.window.width(); ++x)
                    if ((earlier.window.pixel(x, y) & kRgbMask) == kRedRgb) return QPoint(x, y);
            return QPoint();
        }();
        qsizetype boxesAfterPress = -1;
        const PlotSeen failed = program.pressOk([&] {
            QTest::mouseClick(program.form2.Image1, Qt::LeftButton, {}, wasRed);
            QVERIFY(eventsDrained());
            boxesAfterPress = program.boxes.count();
        });
        if (QTest::currentTestFailed()) return;
        QVERIFY(failed.opened && !failed.armed && failed.closed);
        QCOMPARE(program.boxes.texts(), QStringList{message});
        QCOMPARE(boxesAfterPress, 1);
        QVERIFY(failed.shown.isNull());
        QVERIFY(allWhite(failed.window));
    }
};

QTEST_MAIN(FailureRowsTest)
#include "failurerows_test.moc"
