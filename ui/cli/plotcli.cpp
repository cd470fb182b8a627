#include "ui/cli/plotcli.h"

#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "document/plotdefaults.h"
#include "document/plotfile.h"
#include "runtime/errorplace.h"
#include "runtime/messages.h"
#include "ui/cli/analysiscli.h"
#include "ui/cli/clierror.h"
#include "ui/cli/plotchecks.h"
#include "ui/files/atomicwrite.h"
#include "ui/files/filenames.h"
#include "ui/uitext.h"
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
constexpr char kLegend[] = "legend";
// The output name that means standard output.
constexpr char kStandardOutput[] = "-";
// At most this many progress updates a second.
constexpr auto kProgressInterval = std::chrono::milliseconds(250);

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

// An output that names an existing folder: reported as the write would report it, before any work.
PlotCommand folderError(const QString& name) {
    printError(std::string(messages::files::kFolder) + name.toStdString() + ".");
    PlotCommand line;
    line.exitNow = kExitFailure;
    return line;
}

bool isFolder(const QString& name) {
    return !name.isEmpty() && QFileInfo(fileNameBytes(name)).isDir();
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

// The values that plotValueProblem checks, as given.
PlotValues plotValuesOf(const QCommandLineParser& parser, std::int32_t labels, bool fileGiven) {
    const auto given = [&](const char* name) -> std::optional<std::string> {
        const QString key = QString::fromLatin1(name);
        if (!parser.isSet(key)) return std::nullopt;
        return parser.value(key).toStdString();
    };
    PlotValues values;
    values.from = given(kFrom);
    values.to = given(kTo);
    values.samples = given(kSamples);
    if (parser.isSet(QString::fromLatin1(kLabels))) values.labels = labels;
    values.fileGiven = fileGiven;
    return values;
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
        {text(kLegend), text("A képletek nevét a görbék színével a kép jobb felső sarkába írja.")},
    };
    for (const QCommandLineOption& option : options)
        commandLine.addOption(option);
}

// Whether an option is on the command line, and its value as given.
bool isSet(const QCommandLineParser& parser, const char* name) {
    return parser.isSet(QString::fromLatin1(name));
}

std::string valueOf(const QCommandLineParser& parser, const char* name) {
    return parser.value(QString::fromLatin1(name)).toStdString();
}

// A usage error's message; none when the checked part of the command line is right.
using UsageProblem = std::optional<QString>;

// The numbers that the plot options carry, read once while they are checked.
struct PlotNumbers {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t labels = 0;
};

// FILE and the output files, and whether the program works without a window.
UsageProblem readFiles(const QCommandLineParser& parser, PlotCommand& line) {
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return uiText(messages::cli::kOneFileOnly) +
               quoted(positional.join(QLatin1Char(' ')).toStdString());
    if (!positional.isEmpty()) line.file = positional.first();
    line.pictureFile = parser.value(QString::fromLatin1(kOutput));
    line.csvFile = parser.value(QString::fromLatin1(kCsv));
    line.analysisFile = parser.value(QString::fromLatin1(kAnalysis));
    line.headless = isSet(parser, kOutput) || isSet(parser, kCsv) || isSet(parser, kAnalysis);
    return {};
}

// Every output file named.
UsageProblem checkOutputsNamed(const QCommandLineParser& parser, const PlotCommand& line) {
    if ((isSet(parser, kOutput) && line.pictureFile.isEmpty()) ||
        (isSet(parser, kCsv) && line.csvFile.isEmpty()) ||
        (isSet(parser, kAnalysis) && line.analysisFile.isEmpty()))
        return uiText(messages::cli::kEmptyOutputName);
    return {};
}

// Not two outputs on standard output, and the picture in a format that can be written.
UsageProblem checkOutputKinds(const QCommandLineParser& parser, const PlotCommand& line) {
    if (line.csvFile == QLatin1String(kStandardOutput) &&
        line.analysisFile == QLatin1String(kStandardOutput))
        return uiText(messages::cli::kBothOnStandardOutput);
    if (isSet(parser, kOutput) && pictureFormatOf(line.pictureFile).isEmpty())
        return uiText(messages::cli::kUnknownOutputFormat) + line.pictureFile;
    return {};
}

// An output file that names an existing folder.
std::optional<QString> outputFolder(const QCommandLineParser& parser, const PlotCommand& line) {
    if (isSet(parser, kOutput) && isFolder(line.pictureFile)) return line.pictureFile;
    if (isSet(parser, kCsv) && isFolder(line.csvFile)) return line.csvFile;
    return std::nullopt;
}

// The angle unit, the picture size and the label count.
UsageProblem readNumbers(const QCommandLineParser& parser, PlotNumbers& numbers) {
    if (isSet(parser, kRadian) && isSet(parser, kDegree))
        return uiText(messages::cli::kRadianAndDegree);
    if (isSet(parser, kSize) &&
        (!parseSize(valueOf(parser, kSize), numbers.width, numbers.height) ||
         !isPlotSize(numbers.width, numbers.height)))
        return uiText(
                   messages::withText(messages::cli::kBadSize, std::to_string(kLargestPlotSide))) +
               quoted(valueOf(parser, kSize));
    if (isSet(parser, kLabels) && !parseInteger(valueOf(parser, kLabels), numbers.labels))
        return uiText(messages::cli::kBadLabels) + quoted(valueOf(parser, kLabels));
    return {};
}

// Values that would make no sensible picture: no samples, too few or too many labels, an empty
// interval.
UsageProblem checkPlotValues(const QCommandLineParser& parser, const PlotCommand& line,
                             const PlotNumbers& numbers) {
    if (const auto problem =
            plotValueProblem(plotValuesOf(parser, numbers.labels, !line.file.isEmpty())))
        return QString::fromStdString(*problem);
    return {};
}

// The picture and the CSV must not overwrite each other.
UsageProblem checkDistinctOutputs(const QCommandLineParser& parser, const PlotCommand& line) {
    if (isSet(parser, kOutput) && isSet(parser, kCsv) &&
        line.csvFile != QLatin1String(kStandardOutput) && sameFile(line.pictureFile, line.csvFile))
        return uiText(messages::cli::kSameOutputFile) + line.csvFile;
    return {};
}

// The plot options belong to a run without a window, and such a run needs something to plot; in
// the window, formulas alone fill the formula box, as a formula file would.
UsageProblem checkPlotOptionsUse(const QCommandLineParser& parser, PlotCommand& line) {
    const auto has = [&](const char* name) { return isSet(parser, name); };
    const QStringList formulas = parser.values(QString::fromLatin1(kFormula));
    const bool settingOptions = has(kFrom) || has(kTo) || has(kSamples) || has(kRadian) ||
                                has(kDegree) || has(kYmin) || has(kYmax) || has(kSize) ||
                                has(kLabels) || has(kConnect) || has(kGrid) || has(kReadableAxes);
    if (has(kLegend) && !has(kOutput)) return uiText(messages::cli::kLegendWithoutPicture);
    line.legend = has(kLegend);
    line.render.connectPoints = has(kConnect);
    line.render.grid = has(kGrid);
    line.render.readableAxes = has(kReadableAxes);
    if (!line.headless && !formulas.isEmpty() && !line.file.isEmpty())
        return uiText(messages::cli::kWindowWithFileAndFormulas);
    if (!line.headless && !formulas.isEmpty() && !settingOptions) {
        line.windowFormulas = formulas.join(QLatin1Char('\n')).toStdString();
        return {};
    }
    if (!line.headless && (settingOptions || !formulas.isEmpty()))
        return uiText(messages::cli::kPlotOptionsNeedOutput);
    if (line.headless && line.file.isEmpty() && formulas.isEmpty())
        return uiText(messages::cli::kNothingToPlot);
    return {};
}

// The document changes that the plot options ask for, as values, so that the document can be
// read later.
std::function<void(PlotDocument&)> documentChanges(const QCommandLineParser& parser,
                                                   const PlotNumbers& numbers) {
    const auto has = [&](const char* name) { return isSet(parser, name); };
    struct Options {
        std::optional<std::string> from, to, samples, ymin, ymax, formulas;
        std::optional<bool> radian;
        std::optional<std::int32_t> labels, width, height;
    } o;
    if (has(kFrom)) o.from = valueOf(parser, kFrom);
    if (has(kTo)) o.to = valueOf(parser, kTo);
    if (has(kSamples)) o.samples = valueOf(parser, kSamples);
    if (has(kYmin)) o.ymin = valueOf(parser, kYmin);
    if (has(kYmax)) o.ymax = valueOf(parser, kYmax);
    if (has(kRadian) || has(kDegree)) o.radian = has(kRadian);
    if (has(kLabels)) o.labels = numbers.labels;
    if (has(kSize)) o.width = numbers.width, o.height = numbers.height;
    const QStringList formulas = parser.values(QString::fromLatin1(kFormula));
    if (!formulas.isEmpty()) o.formulas = formulas.join(QLatin1Char('\n')).toStdString();
    return [o](PlotDocument& doc) {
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
}

}  // namespace

PlotCommand plotCommandLine(const QCommandLineParser& parser) {
    PlotCommand line;
    PlotNumbers numbers;
    // In this order: the first problem found is the one reported.
    UsageProblem problem = readFiles(parser, line);
    if (!problem) problem = checkOutputsNamed(parser, line);
    if (problem) return usageError(*problem);
    // A folder is refused as writing into it would be, before any work.
    if (const auto folder = outputFolder(parser, line)) return folderError(*folder);
    problem = checkOutputKinds(parser, line);
    if (!problem) problem = readNumbers(parser, numbers);
    if (!problem) problem = checkPlotValues(parser, line, numbers);
    if (!problem) problem = checkDistinctOutputs(parser, line);
    if (!problem) problem = checkPlotOptionsUse(parser, line);
    if (problem) return usageError(*problem);
    line.applyOptions = documentChanges(parser, numbers);
    return line;
}

void addPlotCommand(CommandLine& commandLine, int argc, char* argv[], WindowStart& start) {
    addPlotOptions(commandLine);
    commandLine.addFeature([argc, argv, &start](const QCommandLineParser& parser) {
        const PlotCommand command = plotCommandLine(parser);
        if (command.exitNow) return command.exitNow;
        if (command.headless) return std::optional<int>(runHeadlessCommand(argc, argv, command));
        start.file = command.file;
        start.formulas = command.windowFormulas;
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
    request.legend = command.legend;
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
        printLineError(e.line(), e.what());
        return kExitFailure;
    }
    progress.reset();
    if (!command.analysisFile.isEmpty())
        return writeAnalysis(request.document, command.analysisFile);
    return 0;
}

}  // namespace zentorak
