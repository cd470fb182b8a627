#include "ui/cli/plotcli.h"

#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "document/plotdefaults.h"
#include "document/plotfile.h"
#include "runtime/errorplace.h"
#include "ui/cli/analysiscli.h"
#include "ui/files/atomicwrite.h"
#include "ui/files/filenames.h"
#include "ui/version.h"

namespace zentorak {

namespace {

constexpr char kFile[] = "FILE";
constexpr char kOutput[] = "output";
constexpr char kCsv[] = "csv";
constexpr char kFormula[] = "formula";
constexpr char kFrom[] = "from";
constexpr char kTo[] = "to";
constexpr char kSamples[] = "samples";
constexpr char kRadian[] = "radian";
constexpr char kDegree[] = "degree";
constexpr char kYmin[] = "ymin";
constexpr char kYmax[] = "ymax";
constexpr char kSize[] = "size";
constexpr char kLabels[] = "labels";
constexpr char kAnalysis[] = "analysis";
constexpr char kConnect[] = "connect";
constexpr char kGrid[] = "grid";
constexpr char kReadableAxes[] = "readable-axes";
// At most this many progress updates a second.
constexpr auto kProgressInterval = std::chrono::milliseconds(250);

void printError(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", kProgramName, message.c_str());
}

std::string fullStop(std::string message) {
    if (message.empty() || message.back() != '.') message += '.';
    return message;
}

// A piece of the command line quoted in a message, shortened as every quoted input is.
QString quoted(const std::string& text) {
    return QString::fromStdString(shortenedLine(text));
}

// True when both names lead to one file, so that writing the second would replace the first.
bool sameFile(const QString& first, const QString& second) {
    const QFileInfo a(first);
    const QFileInfo b(second);
    if (QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath())) return true;
    return a.exists() && b.exists() && a.canonicalFilePath() == b.canonicalFilePath();
}

// A usage error: reported, and the program ends with status 2.
PlotCommand usageError(const QString& message) {
    printError(message.toStdString());
    PlotCommand line;
    line.exitNow = kExitUsage;
    return line;
}

// Shows the run's percentage on a terminal, at most a few times a second, and clears it.
class TerminalProgress {
  public:
    TerminalProgress() = default;
    ~TerminalProgress() {
        if (shown_) std::fprintf(stderr, "\r%*s\r", static_cast<int>(width_), "");
    }
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void operator()(int percent) {
        const auto now = std::chrono::steady_clock::now();
        if (shown_ && now - last_ < kProgressInterval) return;
        last_ = now;
        shown_ = true;
        const int written = std::fprintf(stderr, "\r%s: %3d%%", kProgramName, percent);
        if (written > 0) width_ = static_cast<std::size_t>(written);
        std::fflush(stderr);
    }

  private:
    std::chrono::steady_clock::time_point last_;
    bool shown_ = false;
    std::size_t width_ = 0;
};

void keepSeriousQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

void addPlotOptions(CommandLine& commandLine) {
    commandLine.addPositionalArgument(QString::fromLatin1(kFile),
                                      QString::fromUtf8("Rajzfájl vagy képletfájl: ablakkal "
                                                        "megnyitja, --output vagy --csv mellett "
                                                        "ablak nélkül rajzolja."),
                                      QStringLiteral("[FILE]"));
    const auto text = [](const char* s) { return QString::fromUtf8(s); };
    const auto latin1 = [](const char* s) { return QString::fromLatin1(s); };
    const QList<QCommandLineOption> options = {
        {{QStringLiteral("o"), text(kOutput)},
         text("Ablak nélkül a fájlba rajzol (png, bmp vagy jpg a kiterjesztés szerint)."),
         text("fájl")},
        {text(kCsv), text("Ablak nélkül a mintavett pontokat CSV-fájlba írja."), text("fájl")},
        {{QStringLiteral("e"), text(kFormula)},
         text("Egy képlet; többször is megadható, sorrendben."),
         text("képlet")},
        {text(kFrom),
         text("Az intervallum eleje, ahogy a mezőbe írnád (alapból %1).")
             .arg(latin1(plotdefaults::kFrom)),
         text("szöveg")},
        {text(kTo), text("Az intervallum vége (alapból %1).").arg(latin1(plotdefaults::kTo)),
         text("szöveg")},
        {text(kSamples),
         text("A minták száma képletenként (alapból %1).").arg(latin1(plotdefaults::kSamples)),
         text("szöveg")},
        {text(kRadian), text("A szögek radiánban.")},
        {text(kDegree), text("A szögek fokban (alapból).")},
        {text(kYmin), text("Az ábrázolt y tartomány alja; kikapcsolja az automatikusat."),
         text("szöveg")},
        {text(kYmax), text("Az ábrázolt y tartomány teteje; kikapcsolja az automatikusat."),
         text("szöveg")},
        {text(kSize),
         text("A rajz mérete képpontban (alapból %1x%2).")
             .arg(plotdefaults::kPlotWidth)
             .arg(plotdefaults::kPlotHeight),
         text("SZxM")},
        {text(kLabels),
         text("A feliratközök száma tengelyenként (alapból %1).").arg(plotdefaults::kLabelCount),
         text("N")},
        {text(kAnalysis),
         text("Ablak nélkül a függvényvizsgálatot JSON-fájlba írja (\"-\": a szabványos "
              "kimenetre)."),
         text("fájl")},
        {text(kConnect),
         text("A pontokat vonallal köti össze, ahol a függvény bizonyítottan folytonos.")},
        {text(kGrid), text("Halványszürke rácsvonalak a feliratoknál.")},
        {text(kReadableAxes),
         text("Kerek feliratok, és a tengelyek a szélen, ha a 0 nem látszik.")},
    };
    for (const QCommandLineOption& option : options)
        commandLine.addOption(option);
}

}  // namespace

PlotCommand plotCommandLine(const QCommandLineParser& parser) {
    const auto has = [&](const char* name) { return parser.isSet(QString::fromLatin1(name)); };
    const auto value = [&](const char* name) {
        return parser.value(QString::fromLatin1(name)).toStdString();
    };

    PlotCommand line;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return usageError(QString::fromUtf8("csak egy fájl adható meg: ") +
                          quoted(positional.join(QLatin1Char(' ')).toStdString()));
    if (!positional.isEmpty()) line.file = positional.first();
    line.pictureFile = parser.value(QString::fromLatin1(kOutput));
    line.csvFile = parser.value(QString::fromLatin1(kCsv));
    line.analysisFile = parser.value(QString::fromLatin1(kAnalysis));
    line.headless = has(kOutput) || has(kCsv) || has(kAnalysis);

    if ((has(kOutput) && line.pictureFile.isEmpty()) || (has(kCsv) && line.csvFile.isEmpty()) ||
        (has(kAnalysis) && line.analysisFile.isEmpty()))
        return usageError(QString::fromUtf8("a kimeneti fájl neve üres"));
    if (has(kOutput) && pictureFormatOf(line.pictureFile).isEmpty())
        return usageError(QString::fromUtf8("--output: ismeretlen képformátum (png, "
                                            "bmp vagy jpg lehet): ") +
                          line.pictureFile);
    if (has(kRadian) && has(kDegree))
        return usageError(QString::fromUtf8("a --radian és a --degree kizárja egymást"));
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (has(kSize) && (!parseSize(value(kSize), width, height) || !isPlotSize(width, height)))
        return usageError(QString::fromUtf8("--size: SZÉLESSÉGxMAGASSÁG kell, 1 és ") +
                          QString::number(kLargestPlotSide) + QString::fromUtf8(" között: ") +
                          quoted(value(kSize)));
    std::int32_t labels = 0;
    if (has(kLabels) && !parseInteger(value(kLabels), labels))
        return usageError(QString::fromUtf8("--labels: egész szám kell: ") +
                          quoted(value(kLabels)));
    if (has(kOutput) && has(kCsv) && sameFile(line.pictureFile, line.csvFile))
        return usageError(QString::fromUtf8("a --output és a --csv ugyanaz a fájl: ") +
                          line.csvFile);

    const QStringList formulas = parser.values(QString::fromLatin1(kFormula));
    const bool plotOptions = has(kFrom) || has(kTo) || has(kSamples) || has(kRadian) ||
                             has(kDegree) || has(kYmin) || has(kYmax) || has(kSize) ||
                             has(kLabels) || has(kConnect) || has(kGrid) || has(kReadableAxes) ||
                             !formulas.isEmpty();
    if (!line.headless && plotOptions)
        return usageError(
            QString::fromUtf8("a rajz kapcsolói csak --output vagy --csv mellett "
                              "használhatók"));
    if (line.headless && line.file.isEmpty() && formulas.isEmpty())
        return usageError(
            QString::fromUtf8("nincs mit rajzolni: adj meg egy FILE-t vagy -e "
                              "képletet"));

    // The options as values, so that the document can be read later.
    struct Options {
        std::optional<std::string> from, to, samples, ymin, ymax, formulas;
        std::optional<bool> radian;
        std::optional<std::int32_t> labels, width, height;
    } o;
    if (has(kFrom)) o.from = value(kFrom);
    if (has(kTo)) o.to = value(kTo);
    if (has(kSamples)) o.samples = value(kSamples);
    if (has(kYmin)) o.ymin = value(kYmin);
    if (has(kYmax)) o.ymax = value(kYmax);
    if (has(kRadian) || has(kDegree)) o.radian = has(kRadian);
    if (has(kLabels)) o.labels = labels;
    if (has(kSize)) o.width = width, o.height = height;
    if (!formulas.isEmpty()) o.formulas = formulas.join(QLatin1Char('\n')).toStdString();
    line.render.connectPoints = has(kConnect);
    line.render.grid = has(kGrid);
    line.render.readableAxes = has(kReadableAxes);
    line.applyOptions = [o](PlotDocument& doc) {
        if (o.from) doc.from = *o.from;
        if (o.to) doc.to = *o.to;
        if (o.samples) doc.samples = *o.samples;
        if (o.ymin) doc.ymin = *o.ymin;
        if (o.ymax) doc.ymax = *o.ymax;
        if (o.ymin || o.ymax) doc.autoRange = false;
        if (o.radian) doc.radian = *o.radian;
        if (o.labels) doc.labelCount = *o.labels;
        if (o.width) doc.plotWidth = *o.width, doc.plotHeight = *o.height;
        if (o.formulas) doc.formulas = *o.formulas;
    };
    return line;
}

void addPlotCommand(CommandLine& commandLine, int argc, char* argv[], QString& fileToOpen) {
    addPlotOptions(commandLine);
    commandLine.addFeature([argc, argv, &fileToOpen](const QCommandLineParser& parser) {
        const PlotCommand command = plotCommandLine(parser);
        if (command.exitNow) return command.exitNow;
        if (command.headless) return std::optional<int>(runHeadlessCommand(argc, argv, command));
        fileToOpen = command.file;
        return std::optional<int>();
    });
}

int runHeadlessCommand(int argc, char* argv[], const PlotCommand& command) {
    // No display is needed: the picture is drawn into a bitmap only.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Standard error carries the program's own messages only; Qt's notes about the environment
    // (such as a missing runtime folder) would get in the way of scripts reading it.
    qInstallMessageHandler(keepSeriousQtMessages);
    int qtArgc = argc > 0 ? 1 : 0;
    // The same application class as the window's, so that the labels use the same default font.
    QApplication app(qtArgc, argv);

    HeadlessRequest request;
    try {
        if (!command.file.isEmpty())
            request.document = readPlotFile(fileNameBytes(command.file).toStdString());
    } catch (const std::exception& e) {
        printError(fullStop(command.file.toStdString() + ": " + e.what()));
        return kExitFailure;
    }
    try {
        command.applyOptions(request.document);
        requireFormulaLimits(request.document.formulas);
    } catch (const PlotFileError& e) {
        printError(fullStop(e.what()));
        return kExitFailure;
    }
    request.pictureFile = command.pictureFile;
    request.csvFile = command.csvFile;
    request.render = command.render;
    std::optional<TerminalProgress> progress;
    if (isatty(STDERR_FILENO)) {
        progress.emplace();
        request.onProgress = [&progress](int percent) { (*progress)(percent); };
    }
    try {
        // --analysis alone plots nothing: a division by 0 that would end the plot is part of
        // the analysis.
        if (!request.pictureFile.isEmpty() || !request.csvFile.isEmpty()) runHeadlessPlot(request);
    } catch (const HeadlessPlotError& e) {
        progress.reset();
        const std::string place = e.line() ? "line " + std::to_string(*e.line()) + ": " : "";
        printError(place + fullStop(e.what()));
        return kExitFailure;
    }
    progress.reset();
    if (!command.analysisFile.isEmpty())
        return writeAnalysis(request.document, command.analysisFile);
    return 0;
}

}  // namespace zentorak
