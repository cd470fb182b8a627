/*
 * Reads the plot options of the command line and carries out the runs that need no window.
 * addPlotCommand registers the options and a feature; when that runs, plotCommandLine checks the
 * parsed options and packs them into a PlotCommand. A usage error gives an exit status at once, a
 * headless command goes to runHeadlessCommand, and otherwise the file name is handed back for the
 * window. The options reach the document through applyOptions, after the file has been read, so
 * they override what the file says.
 */
#include "ui/plotcli.h"

#include <unistd.h>
#include <QApplication>
#include <QFile>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "sampling/plotfile.h"
#include "ui/analysiscli.h"
#include "ui/atomicwrite.h"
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
// A picture side beyond this is surely a typing error rather than a wish.
constexpr std::int32_t kLargestSide = 100000;
// At most this many progress updates a second.
constexpr auto kProgressInterval = std::chrono::milliseconds(250);

void printError(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", kProgramName, message.c_str());
}

// Adds the closing full stop unless the message has one, since messages from exceptions may come
// with or without it.
std::string fullStop(std::string message) {
    if (message.empty() || message.back() != '.') message += '.';
    return message;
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
    // Overwrites the progress text with as many spaces as were written and returns to the start of
    // the line, so the next message begins on an empty line. Nothing is printed if no percentage
    // was shown.
    ~TerminalProgress() {
        if (shown_) std::fprintf(stderr, "\r%*s\r", static_cast<int>(width_), "");
    }
    // A copy would clear the line a second time, possibly over a later message.
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void operator()(int percent) {
        const auto now = std::chrono::steady_clock::now();
        // The first call gets through whatever the time, because last_ means nothing until shown_
        // is set. Later calls inside the interval are dropped, not postponed, so the last
        // percentage may go unshown.
        if (shown_ && now - last_ < kProgressInterval) return;
        last_ = now;
        shown_ = true;
        // The carriage return makes an update overwrite the previous one; padding to three places
        // keeps the text equally long from 0 to 100, so no old character remains.
        const int written = std::fprintf(stderr, "\r%s: %3d%%", kProgramName, percent);
        if (written > 0) width_ = static_cast<std::size_t>(written);
        std::fflush(stderr);
    }

  private:
    std::chrono::steady_clock::time_point last_;
    bool shown_ = false;
    std::size_t width_ = 0;
};

// Debug, info and warning messages are dropped; critical and fatal ones are printed.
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
    // An entry with a third text takes a value, which that text names in the help; --radian and
    // --degree have none and are plain switches.
    const QList<QCommandLineOption> options = {
        {{QStringLiteral("o"), text(kOutput)},
         text("Ablak nélkül a fájlba rajzol (png, bmp vagy jpg a kiterjesztés szerint)."),
         text("fájl")},
        {text(kCsv), text("Ablak nélkül a mintavett pontokat CSV-fájlba írja."), text("fájl")},
        {{QStringLiteral("e"), text(kFormula)},
         text("Egy képlet; többször is megadható, sorrendben."),
         text("képlet")},
        {text(kFrom), text("Az intervallum eleje, ahogy a mezőbe írnád (alapból -100)."),
         text("szöveg")},
        {text(kTo), text("Az intervallum vége (alapból +100)."), text("szöveg")},
        {text(kSamples), text("A minták száma képletenként (alapból 10000)."), text("szöveg")},
        {text(kRadian), text("A szögek radiánban.")},
        {text(kDegree), text("A szögek fokban (alapból).")},
        {text(kYmin), text("Az ábrázolt y tartomány alja; kikapcsolja az automatikusat."),
         text("szöveg")},
        {text(kYmax), text("Az ábrázolt y tartomány teteje; kikapcsolja az automatikusat."),
         text("szöveg")},
        {text(kSize), text("A rajz mérete képpontban (alapból 800x600)."), text("SZxM")},
        {text(kLabels), text("A feliratközök száma tengelyenként (alapból 10)."), text("N")},
        {text(kAnalysis),
         text("Ablak nélkül a függvényvizsgálatot JSON-fájlba írja (\"-\": a szabványos "
              "kimenetre)."),
         text("fájl")},
    };
    for (const QCommandLineOption& option : options)
        commandLine.addOption(option);
}

}  // namespace

// Checks the options in a fixed order and stops at the first error. Texts such as --from or
// --samples are passed on as typed, without being parsed here; --size and --labels are parsed
// here, so that a malformed one is a usage error.
PlotCommand plotCommandLine(const QCommandLineParser& parser) {
    const auto has = [&](const char* name) { return parser.isSet(QString::fromLatin1(name)); };
    const auto value = [&](const char* name) {
        return parser.value(QString::fromLatin1(name)).toStdString();
    };

    PlotCommand line;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return usageError(QString::fromUtf8("csak egy fájl adható meg: ") +
                          positional.join(QLatin1Char(' ')));
    if (!positional.isEmpty()) line.file = positional.first();
    line.pictureFile = parser.value(QString::fromLatin1(kOutput));
    line.csvFile = parser.value(QString::fromLatin1(kCsv));
    line.analysisFile = parser.value(QString::fromLatin1(kAnalysis));
    // Decided by whether the option was given, not by its value, so that an empty file name is
    // reported below instead of opening the window. After that check, an empty name means that the
    // output was not asked for.
    line.headless = has(kOutput) || has(kCsv) || has(kAnalysis);

    if ((has(kOutput) && line.pictureFile.isEmpty()) || (has(kCsv) && line.csvFile.isEmpty()) ||
        (has(kAnalysis) && line.analysisFile.isEmpty()))
        return usageError(QString::fromUtf8("a kimeneti fájl neve üres"));
    // Checked before any drawing, so a wrong extension does not cost a whole run.
    if (has(kOutput) && pictureFormatOf(line.pictureFile).isEmpty())
        return usageError(QString::fromUtf8("--output: ismeretlen képformátum (png, "
                                            "bmp vagy jpg lehet): ") +
                          line.pictureFile);
    if (has(kRadian) && has(kDegree))
        return usageError(QString::fromUtf8("a --radian és a --degree kizárja egymást"));
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Parsing runs only when --size is given, and the limits are tested after it has filled both
    // sides; 1 and kLargestSide themselves are accepted.
    if (has(kSize) && (!parseSize(value(kSize), width, height) || width < 1 || height < 1 ||
                       width > kLargestSide || height > kLargestSide))
        return usageError(QString::fromUtf8("--size: SZÉLESSÉGxMAGASSÁG kell, 1 és ") +
                          QString::number(kLargestSide) + QString::fromUtf8(" között: ") +
                          QString::fromStdString(value(kSize)));
    std::int32_t labels = 0;
    if (has(kLabels) && !parseInteger(value(kLabels), labels))
        return usageError(QString::fromUtf8("--labels: egész szám kell: ") +
                          QString::fromStdString(value(kLabels)));

    const QStringList formulas = parser.values(QString::fromLatin1(kFormula));
    const bool plotOptions = has(kFrom) || has(kTo) || has(kSamples) || has(kRadian) ||
                             has(kDegree) || has(kYmin) || has(kYmax) || has(kSize) ||
                             has(kLabels) || !formulas.isEmpty();
    // A window run takes a FILE and nothing else from these options, so the others are refused
    // rather than silently ignored.
    if (!line.headless && plotOptions)
        return usageError(
            QString::fromUtf8("a rajz kapcsolói csak --output vagy --csv mellett "
                              "használhatók"));
    // Formulas given with -e are enough without a file; with a file they may be missing, as the
    // document brings its own.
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
    // Three states: unset keeps the document's unit, --radian gives true, --degree gives false.
    // Both together were refused above.
    if (has(kRadian) || has(kDegree)) o.radian = has(kRadian);
    if (has(kLabels)) o.labels = labels;
    if (has(kSize)) o.width = width, o.height = height;
    // Repeated -e options become the lines of one text in the order given: -e a -e b gives "a", a
    // line break, then "b".
    if (!formulas.isEmpty()) o.formulas = formulas.join(QLatin1Char('\n')).toStdString();
    // The options are captured by copy, so the function stays valid after the parser is gone. An
    // option that was not given leaves the document's value alone; given formulas replace the
    // document's whole list rather than adding to it.
    line.applyOptions = [o](PlotDocument& doc) {
        if (o.from) doc.from = *o.from;
        if (o.to) doc.to = *o.to;
        if (o.samples) doc.samples = *o.samples;
        if (o.ymin) doc.ymin = *o.ymin;
        if (o.ymax) doc.ymax = *o.ymax;
        // One limit is enough to turn the automatic range off; the other limit then stays as the
        // document has it.
        if (o.ymin || o.ymax) doc.autoRange = false;
        if (o.radian) doc.radian = *o.radian;
        if (o.labels) doc.labelCount = *o.labels;
        // Width and height are set together, so testing the width covers both.
        if (o.width) doc.plotWidth = *o.width, doc.plotHeight = *o.height;
        if (o.formulas) doc.formulas = *o.formulas;
    };
    return line;
}

void addPlotCommand(CommandLine& commandLine, int argc, char* argv[], QString& fileToOpen) {
    addPlotOptions(commandLine);
    // fileToOpen is captured by reference and written when the feature runs, so the caller's
    // string must still exist then; argv is kept as a pointer under the same condition.
    commandLine.addFeature([argc, argv, &fileToOpen](const QCommandLineParser& parser) {
        const PlotCommand command = plotCommandLine(parser);
        if (command.exitNow) return command.exitNow;
        // The explicit optional keeps the return types alike, as the lambda's type is deduced from
        // its returns.
        if (command.headless) return std::optional<int>(runHeadlessCommand(argc, argv, command));
        fileToOpen = command.file;
        // An empty result carries no exit status: the program goes on, with fileToOpen naming the
        // file, or empty when none was given.
        return std::optional<int>();
    });
}

// Expects a command from plotCommandLine without exitNow, since applyOptions is filled in only
// then. The platform variable and the message handler must be set before the QApplication is
// created, as its constructor loads the platform plugin and may already print notes.
int runHeadlessCommand(int argc, char* argv[], const PlotCommand& command) {
    // No display is needed: the picture is drawn into a bitmap only.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Standard error carries the program's own messages only; Qt's notes about the environment
    // (such as a missing runtime folder) would get in the way of scripts reading it.
    qInstallMessageHandler(keepSeriousQtMessages);
    // Qt gets the program name alone, so it does not interpret the plot options as its own.
    // QApplication keeps a reference to this variable, so it has to outlive app.
    int qtArgc = argc > 0 ? 1 : 0;
    // The same application class as the window's, so that the labels use the same default font.
    QApplication app(qtArgc, argv);

    HeadlessRequest request;
    try {
        // Without a file, the document keeps its default values and the options are applied to
        // those.
        if (!command.file.isEmpty())
            request.document = readPlotFile(QFile::encodeName(command.file).toStdString());
    } catch (const std::exception& e) {
        printError(fullStop(command.file.toStdString() + ": " + e.what()));
        return kExitFailure;
    }
    command.applyOptions(request.document);
    // --size was checked while parsing, but the size may also come from the file, so it is tested
    // after the options are applied.
    if (request.document.plotWidth < 1 || request.document.plotHeight < 1) {
        printError(fullStop("A rajz mérete legalább 1x1 képpont kell legyen, nem " +
                            std::to_string(request.document.plotWidth) + "x" +
                            std::to_string(request.document.plotHeight)));
        return kExitFailure;
    }
    request.pictureFile = command.pictureFile;
    request.csvFile = command.csvFile;
    std::optional<TerminalProgress> progress;
    // With standard error redirected to a file or a pipe, no progress is written, which keeps
    // control characters out of it.
    if (isatty(STDERR_FILENO)) {
        progress.emplace();
        // The callback refers to the local progress object, so it may be called only until the
        // reset below.
        request.onProgress = [&progress](int percent) { (*progress)(percent); };
    }
    try {
        // --analysis alone plots nothing: a division by 0 that would end the plot is part of
        // the analysis.
        if (!request.pictureFile.isEmpty() || !request.csvFile.isEmpty()) runHeadlessPlot(request);
    } catch (const HeadlessPlotError& e) {
        // Clears the percentage first; otherwise the error would be printed on the same terminal
        // line.
        progress.reset();
        const std::string place = e.line() ? "line " + std::to_string(*e.line()) + ": " : "";
        printError(place + fullStop(e.what()));
        return kExitFailure;
    }
    // Done before the analysis, so its output or messages do not run into the percentage.
    progress.reset();
    // The analysis comes after a successful plot, and its status becomes the result of the run; a
    // failed plot has already returned, so no analysis is written then.
    if (!command.analysisFile.isEmpty())
        return writeAnalysis(request.document, command.analysisFile);
    return 0;
}

}  // namespace zentorak
