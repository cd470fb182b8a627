// The help's statements about the click read-out, the labels and the zoom, each read out of the
// help text and checked against the program: a statement that stops being true fails here, and
// so does a help text that no longer says it.

#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

#include "document/plotfile.h"
#include "runtime/numtext.h"
#include "tests/ui/plotfixture.h"
#include "ui/cli/plotchecks.h"
#include "ui/plot/plotview.h"
#include "ui/windows/kirajzol.h"
#include "ui/windows/mainwin.h"
#include "ui/windows/settings.h"
#include "uitest.h"
#include "view/plotmapping.h"
#include "view/viewzoom.h"

using namespace zentorak;
using namespace zentorak::testing;

namespace {

// The help as the help window shows it, one line: Markdown breaks lines anywhere in a sentence.
QString helpText() {
    QFile file(QStringLiteral(":/help/help.md"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).simplified();
}

// The captures of pattern's first match in the help; a failed check when the help lacks it.
QStringList statement(const QString& pattern) {
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(helpText());
    if (!match.hasMatch()) {
        QTest::qFail(qPrintable("the help does not say: " + pattern), __FILE__, __LINE__);
        return {};
    }
    return match.capturedTexts();
}

// A number as the help writes it: the minus sign U+2212 and a decimal comma.
double numberIn(QString text) {
    text.replace(QChar(0x2212), QLatin1Char('-')).replace(QLatin1Char(','), QLatin1Char('.'));
    return text.toDouble();
}

int hungarianCount(const QString& word) {
    const QStringList words{"nulla", "egy", "két", "három", "négy"};
    return static_cast<int>(words.indexOf(word));
}

}  // namespace

class HelpClaimsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        Q_INIT_RESOURCE(help);
        setDecimalSeparator('.');
    }

    // The worked read-out: a press on the horizontal axis reads the X there and Y 0; a press
    // on white reads nothing.
    void theWorkedReadOut() {
        const QStringList c = statement(QString::fromUtf8(
            "Például (\\S+) és (\\S+) között, (\\d+) × (\\d+)-as rajzon, (\\S+) és (\\S+) közötti "
            "Y "
            "tartománnyal a vízszintes tengelyre kattintva, X = (\\S+)-nél a kiírás „([^”]+)”"));
        QVERIFY(!QTest::currentTestFailed());
        const double X0 = numberIn(c[1]), X1 = numberIn(c[2]), x = numberIn(c[7]);
        const int W = c[3].toInt(), H = c[4].toInt();
        PlotFixture plot({}, numberIn(c[5]), numberIn(c[6]), 10);
        plot.state.plotWidth = W;
        plot.state.plotHeight = H;
        QImage bitmap;
        renderPlot(bitmap, W, H, X0, X1, plot.state);
        const double xScale = (X1 - X0) / W;
        const PointMapping mapping(X0, xScale, plot.state.ymin,
                                   (plot.state.ymax - plot.state.ymin) / (H - kBandInset),
                                   H - kBandInset);
        const QPoint onAxis(static_cast<int>(*mapping.column(x)),
                            static_cast<int>(*mapping.row(0)));
        const std::optional<QPoint> client = clientPointShowing(onAxis, {W, H});
        QVERIFY(client);
        const auto message = readOutMessage(bitmap, {W, H}, *client, plot.state, X0, X1);
        QCOMPARE(QString::fromStdString(message.value_or("(nothing)")), c[8]);

        statement(QString::fromUtf8("Fehér helyre kattintva nem történik semmi"));
        QVERIFY(!readOutMessage(bitmap, {W, H}, {W / 8, H / 6}, plot.state, X0, X1));
    }

    // With readable axes the read-out writes as many digits more than the labels as the help
    // says, also where the labels' spacing has grown so that they keep apart: 20 intervals of
    // 49.749..49.75 would be 0.00005 apart, too close for their texts, and are 0.0001 apart.
    void readableReadOutDigits() {
        const QStringList c = statement(
            QString::fromUtf8("kattintásra kiírt értékek ilyenkor a feliratoknál (\\S+) jeggyel "
                              "pontosabbak"));
        QVERIFY(!QTest::currentTestFailed());
        PlotFixture plot({}, -1, 1, 20);
        plot.state.plotWidth = 800;
        plot.state.plotHeight = 600;
        QImage bitmap;
        renderPlot(bitmap, 800, 600, 49.749, 49.75, plot.state);
        const ReadableLabelDigits labels = readableLabelDigits(bitmap, plot.state, 49.749, 49.75);
        RenderOptions readable;
        readable.readableAxes = true;
        const ReadOutDigits readOut = readOutDigits(readable, bitmap, plot.state, 49.749, 49.75);
        QVERIFY(labels.x && labels.y && readOut.x && readOut.y);
        QCOMPARE(*labels.x, -4);
        QCOMPARE(*labels.x - *readOut.x, hungarianCount(c[1]));
        QCOMPARE(*labels.y - *readOut.y, hungarianCount(c[1]));
    }

    // The label counts: 10 intervals until the settings' "Ok", which offers 15 at first.
    void labelCounts() {
        const QStringList first = statement(
            QString::fromUtf8("Értéksürüsség kiírása\\*\\* \\(első megnyitáskor „(\\d+)”\\)"));
        const QStringList until = statement(
            QString::fromUtf8("Amíg nem nyomunk itt „Ok”-t, a program (\\d+) osztással rajzol"));
        QVERIFY(!QTest::currentTestFailed());
        TForm1 form;
        form.FormActivate();
        QCOMPARE(form.state.labelCount, until[1].toInt());
        TForm3 settings(form.state);
        QCOMPARE(settings.Edit3->text(), first[1]);
    }

    // The wheel's factors and the zoom floor.
    void zoomSteps() {
        const QStringList c = statement(QString::fromUtf8(
            "egy kattanás előre (\\S+)-szeresére szűkíti az X intervallumot, egy hátra "
            "(\\S+)-szörösére bővíti"));
        const QStringList floor = statement(
            QString::fromUtf8("egy képpontoszlopra legalább (\\d+) különböző double érték jut"));
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(static_cast<double>(zoomFactor(kWheelNotch)), numberIn(c[1]));
        QCOMPARE(static_cast<double>(zoomFactor(-kWheelNotch)), numberIn(c[2]));
        QCOMPARE(kZoomFloorDoublesPerPixel, floor[1].toULongLong());
    }

    // The plot file section and the command line's limits.
    void plotFilesAndCommandLine() {
        statement(
            QString::fromUtf8("A mentés a mezőkből újraírja a fájlt: egy kézzel írt fájl "
                              "megjegyzései \\(`#`\\) nem maradnak meg"));
        const std::string saved =
            serializePlotFile(parsePlotFile("zentorak-plot 1\n# note\nformulas:\nx\n"));
        QVERIFY(saved.find('#') == std::string::npos);

        const QStringList labels = statement(QString::fromUtf8(
            "`--labels N` \\| a feliratközök száma tengelyenként \\(1 és (\\d+) között\\)"));
        QCOMPARE(labels.value(1).toInt(), kLargestLabelCount);
    }
};

QTEST_MAIN(HelpClaimsTest)
#include "helpclaims_test.moc"
