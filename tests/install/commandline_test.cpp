// The command line's answers: help, version, usage errors, and a feature's options and handler.

#include <QtTest>
#include <sstream>

#include "ui/cli/commandline.h"
#include "ui/cli/plotcli.h"
#include "ui/version.h"

using namespace zentorak;

namespace {

// What one run of the command line gave: an empty status means that the windows are to open, a
// number is the exit status, and both output texts are kept apart.
struct Answer {
    std::optional<int> status;
    QString out;
    QString err;
};

// Puts the program's name in front, because the first argument of a command line is the program
// itself and is not parsed. The streams are new for each call, so a test may run the same
// CommandLine several times without mixing its texts.
Answer run(CommandLine& commandLine, const QStringList& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    Answer answer;
    answer.status = commandLine.run(QStringList{QStringLiteral("zentorak")} + arguments, out, err);
    answer.out = QString::fromLocal8Bit(out.str().c_str());
    answer.err = QString::fromLocal8Bit(err.str().c_str());
    return answer;
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

  private slots:
    void answers_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");   // -1: the windows open
        QTest::addColumn<QString>("out");  // what standard output holds (a part of it)
        QTest::addColumn<QString>("err");  // what standard error starts with

        const QString usage = QString::fromUtf8("Használat: zentorak");
        const QString version = QStringLiteral("zentorak %1\n").arg(kVersion);
        QTest::newRow("none") << QStringList{} << -1 << ""
                              << "";
        QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << "";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << version << "";
        QTest::newRow("-v") << QStringList{"-v"} << 0 << version << "";
        QTest::newRow("unknown long")
            << QStringList{"--plot"} << 2 << ""
            << QString::fromUtf8("zentorak: ismeretlen kapcsoló: --plot\n");
        QTest::newRow("unknown short") << QStringList{"-x"} << 2 << ""
                                       << QString::fromUtf8("zentorak: ismeretlen kapcsoló: -x\n");
        // The unknown option wins over the help: the status is 2, and standard output must stay
        // empty.
        QTest::newRow("unknown beside --help") << QStringList{"--help", "--plot"} << 2 << ""
                                               << QString::fromUtf8("zentorak: ismeretlen");
        QTest::newRow("stray argument")
            << QStringList{"sin(x)"} << 2 << ""
            << QString::fromUtf8("zentorak: váratlan argumentum: sin(x)\n");
        QTest::newRow("a value for --version")
            << QStringList{"--version=2"} << 2 << ""
            << QString::fromUtf8("zentorak: a --version után nem állhat érték\n");
    }
    void answers() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        CommandLine commandLine;
        const Answer answer = run(commandLine, arguments);
        QCOMPARE(answer.status.value_or(-1), status);
        // Every text contains the empty one, so the contains() below would pass on any output; a
        // row that expects none needs this exact comparison.
        if (out.isEmpty()) QCOMPARE(answer.out, QString());
        QVERIFY2(answer.out.contains(out), qPrintable(answer.out));
        QVERIFY2(answer.err.startsWith(err), qPrintable(answer.err));
        // A usage error shows the usage after its one line.
        if (status == kExitUsage) {
            // section() from field 1 drops the first line and its newline: of "zentorak:
            // ismeretlen kapcsoló: --plot\nHasználat: ..." the part from "Használat" on is left.
            QVERIFY(answer.err.section(QLatin1Char('\n'), 1)
                        .startsWith(QString::fromUtf8("Használat: zentorak")));
        }
    }

    void helpListsEveryOption() {
        CommandLine commandLine;
        commandLine.addOption(QCommandLineOption({"o", "output"}, QString::fromUtf8("Ide ír."),
                                                 QString::fromUtf8("fájl")));
        const QString help = run(commandLine, {"--help"}).out;
        // The first two are built in, the third comes from addOption: both names, short one first,
        // then the value's name in angle brackets.
        for (const char* synopsis : {"-h, --help", "-v, --version", "-o, --output <fájl>"})
            QVERIFY2(help.contains(QString::fromUtf8(synopsis)), synopsis);
    }

    // A feature's option is no longer unknown, and its handler decides whether windows open.
    void aFeatureTakesItsOptionsAndMayAnswer() {
        CommandLine commandLine;
        // The handler below asks the parser about this same object, so it stays in a variable
        // instead of being built inside addOption.
        const QCommandLineOption output({"o", "output"}, QStringLiteral("out"),
                                        QStringLiteral("f"));
        commandLine.addOption(output);
        commandLine.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("formulas"));
        QString seenFile;
        // An empty result passes the decision on and lets the windows open, while a number ends
        // the run with that status. The 7 is neither the 0 of the help nor the 2 of a usage error,
        // so it can only come from here.
        commandLine.addFeature([&](const QCommandLineParser& parser) -> std::optional<int> {
            if (!parser.isSet(output)) return std::nullopt;
            seenFile = parser.value(output);
            return 7;
        });
        // "a.png" is taken as the value of -o, which leaves "f.txt" as the positional argument
        // declared above; without that declaration it would be a stray one.
        QCOMPARE(run(commandLine, {"-o", "a.png", "f.txt"}).status, std::optional<int>(7));
        QCOMPARE(seenFile, QStringLiteral("a.png"));
        QCOMPARE(run(commandLine, {"f.txt"}).status, std::nullopt);
        // An option that lacks its value is a usage error, and the handler's 7 does not replace
        // it.
        QCOMPARE(run(commandLine, {"--output"}).status, std::optional<int>(kExitUsage));
        QVERIFY(run(commandLine, {"--help"}).out.contains(QStringLiteral("FILE")));
    }

    // "zentorak -e TEXT" without an output opens the window with the formulas in the box, as a
    // formula file would; "zentorak FILE" opens FILE.
    void formulasAloneGoToTheWindow() {
        struct Case {
            QStringList arguments;
            QString file;
            std::optional<std::string> formulas;
        };
        // Each -e or --formula adds one line, in the order given and whichever spelling is used:
        // "sin(x)" and "x^2" become "sin(x)\nx^2". No formulas at all is nullopt, not an empty
        // text.
        const Case cases[] = {
            {{"-e", "sin(x)", "--formula", "x^2"}, {}, std::string("sin(x)\nx^2")},
            {{"plot.zplot"}, QStringLiteral("plot.zplot"), std::nullopt},
            {{}, {}, std::nullopt},
        };
        for (const Case& c : cases) {
            CommandLine commandLine;
            // Filled in during the run and read after it. Each case has its own, so that one
            // case's file or formulas cannot pass for the next one's.
            WindowStart start;
            char name[] = "zentorak";
            // Shaped like main's argv, a writable name and a closing null, with a count of 1. The
            // case's own arguments go through run() alone.
            char* argv[] = {name, nullptr};
            addPlotCommand(commandLine, 1, argv, start);
            const Answer answer = run(commandLine, c.arguments);
            QCOMPARE(answer.status, std::nullopt);
            QCOMPARE(answer.err, QString());
            QCOMPARE(start.file, c.file);
            QCOMPARE(start.formulas, c.formulas);
        }
    }
};

// Runs on a QCoreApplication, so no display is needed, and no test here may create a widget.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "commandline_test.moc"
