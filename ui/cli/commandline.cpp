/*
 * Answers the command line before any window exists. Options, positional arguments and handlers
 * are registered first; run then checks the values, lets the parser parse, and settles help,
 * version and the handlers in that order. The option list kept beside the parser serves both the
 * value check and the help text, so the two agree on what exists. Output goes to the streams the
 * caller passes in, and the result is an exit status or nothing.
 */
#include "ui/cli/commandline.h"

#include <algorithm>
#include <string_view>

#include "runtime/errorplace.h"
#include "runtime/messages.h"
#include "ui/files/filenames.h"
#include "ui/uitext.h"
#include "ui/version.h"

namespace zentorak {

namespace {

constexpr qsizetype kOptionIndent = 2;
constexpr qsizetype kDescriptionGap = 2;

std::ostream& operator<<(std::ostream& stream, const QString& text) {
    return stream << text.toLocal8Bit().constData();
}

// An option's name as typed: one dash before a one-letter name, two before a longer one.
QStringList dashed(const QStringList& names) {
    QStringList typed;
    for (const QString& name : names)
        typed << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    return typed;
}

// "-h, --help" or "--output <fájl>": the option's names as typed, and its value's name.
QString optionSynopsis(const QCommandLineOption& option) {
    const QStringList names = dashed(option.names());
    QString synopsis = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty()) synopsis += QStringLiteral(" <%1>").arg(option.valueName());
    return synopsis;
}

// Lines of "  synopsis   description", the descriptions in one column.
QString twoColumns(const std::vector<std::pair<QString, QString>>& rows) {
    // The widest left text sets the column for every row: with left texts of 10 and 16 characters,
    // each description starts after 2 + 16 + 2 = 20 characters.
    qsizetype width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    QString text;
    for (const auto& [left, right] : rows) {
        text += QString(kOptionIndent, QLatin1Char(' ')) +
                left.leftJustified(width + kDescriptionGap) + right + QLatin1Char('\n');
    }
    return text;
}

// Typed text quoted in a message, shortened as every quoted input is.
QString quoted(const QString& typed) {
    return QString::fromStdString(shortenedLine(typed.toStdString()));
}

// Carries a QString through messages::withText, which works on std::string; the text is UTF-8 on
// the way there and back.
QString messageWith(std::string_view pattern, const QString& text) {
    return QString::fromStdString(messages::withText(pattern, text.toStdString()));
}

}  // namespace

// The result points into options_, so it holds only until the next addOption, which may move the
// elements.
const QCommandLineOption* CommandLine::optionTypedAs(const QString& argument) const {
    const bool longForm = argument.startsWith(QStringLiteral("--"));
    const QString name =
        longForm ? argument.mid(2).section(QLatin1Char('='), 0, 0) : argument.mid(1);
    // "--from=1" is looked up as "from" and "-e" as "e". A lone "-" or "--" leaves an empty name,
    // and a single dash with more than one letter, such as "-ex", counts as no option here.
    if (name.isEmpty() || (!longForm && (argument.size() != 2 || argument[0] != u'-')))
        return nullptr;
    for (const QCommandLineOption& option : options_) {
        if (option.names().contains(name)) return &option;
    }
    return nullptr;
}

// The parser would take "--from --output a.png" as from = "--output" and complain about
// something else, and it words a missing value in English: a value option with nothing after it,
// or with another option's long name after it, is named here instead. Only long names count as
// options in a value's place: "-e -x" is a formula.
std::optional<QString> CommandLine::valueProblem(const QStringList& arguments) const {
    // Starts at 1, since the program's own name comes first.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // After a bare "--" the parser takes everything as positional, so nothing there can be an
        // option lacking its value.
        if (argument == QStringLiteral("--")) break;
        const QCommandLineOption* option = optionTypedAs(argument);
        if (option == nullptr) continue;
        // The message quotes the option without its value: "--help=3" is reported as "--help".
        const QString typed = argument.section(QLatin1Char('='), 0, 0);
        const bool inlineValue =
            argument.startsWith(QStringLiteral("--")) && argument.contains(QLatin1Char('='));
        if (option->valueName().isEmpty()) {
            if (inlineValue) return messageWith(messages::cli::kUnexpectedValue, typed);
            continue;
        }
        if (inlineValue) continue;
        // "--from -5" passes, since one dash never rules out a value. So does a text with two
        // dashes that names no option; only a known long option in this place means the value is
        // missing.
        const bool valueFollows =
            i + 1 < arguments.size() && !(arguments[i + 1].startsWith(QStringLiteral("--")) &&
                                          optionTypedAs(arguments[i + 1]) != nullptr);
        if (!valueFollows) return messageWith(messages::cli::kMissingValue, typed);
        // Steps over the value, or the "-h" in "-e -h" would be examined as an option in its own
        // right.
        ++i;
    }
    return std::nullopt;
}

// Registered before any feature's options, so help and version head the list in the help text.
CommandLine::CommandLine()
    : helpOption_({QStringLiteral("h"), QStringLiteral("help")},
                  uiText(messages::cli::kHelpOption)),
      versionOption_({QStringLiteral("v"), QStringLiteral("version")},
                     uiText(messages::cli::kVersionOption)) {
    addOption(helpOption_);
    addOption(versionOption_);
}

// Both must receive each option: QCommandLineParser offers no list of its options, so one added to
// the parser alone would be parsed but missing from the help text and the value check.
void CommandLine::addOption(const QCommandLineOption& option) {
    parser_.addOption(option);
    options_.push_back(option);
}

void CommandLine::addPositionalArgument(const QString& name, const QString& description,
                                        const QString& syntax) {
    parser_.addPositionalArgument(name, description, syntax);
    // The syntax appears on the usage line and the name in the list of arguments; without a syntax
    // the name serves for both.
    positionals_.push_back({name, description, syntax.isEmpty() ? name : syntax});
}

void CommandLine::addFeature(Handler handler) {
    handlers_.push_back(std::move(handler));
}

QString CommandLine::helpText() const {
    QString usage = uiText(messages::cli::kUsage).arg(kProgramName);
    for (const Positional& positional : positionals_)
        usage += QLatin1Char(' ') + positional.syntax;
    QString text = usage + uiText(messages::cli::kAbout);
    std::vector<std::pair<QString, QString>> rows;
    for (const QCommandLineOption& option : options_)
        rows.emplace_back(optionSynopsis(option), option.description());
    text += twoColumns(rows);
    if (!positionals_.empty()) {
        rows.clear();
        for (const Positional& positional : positionals_)
            rows.emplace_back(positional.name, positional.description);
        text += uiText(messages::cli::kArguments) + twoColumns(rows);
    }
    return text;
}

std::optional<int> CommandLine::run(const QStringList& arguments, std::ostream& out,
                                    std::ostream& err) {
    // The message and the full help text go to the error stream, which leaves standard output
    // empty for a caller that reads it.
    const auto usageError = [&](const QString& message) {
        err << kProgramName << ": " << message << '\n' << helpText();
        err.flush();
        return kExitUsage;
    };
    // Must come before the parse, whose own account of a missing or unexpected value would
    // otherwise be the one shown.
    if (const std::optional<QString> problem = valueProblem(arguments)) return usageError(*problem);
    // parse only reports a failure, whereas process would print its own message and end the
    // program.
    if (!parser_.parse(arguments)) {
        const QStringList unknown = parser_.unknownOptionNames();
        if (unknown.isEmpty()) return usageError(parser_.errorText());
        return usageError(uiText(messages::cli::kUnknownOption) +
                          quoted(dashed(unknown).join(QStringLiteral(", "))));
    }
    // The parser accepts stray arguments without complaint, so they are refused here when none was
    // declared. Once one is declared, any number passes and the handlers see them through the
    // parser.
    if (positionals_.empty() && !parser_.positionalArguments().isEmpty()) {
        return usageError(uiText(messages::cli::kUnexpectedArgument) +
                          quoted(parser_.positionalArguments().join(QLatin1Char(' '))));
    }
    // Reached only after a successful parse: "--help" next to an unknown option is still a usage
    // error. Help wins over version when both are given.
    if (parser_.isSet(helpOption_)) {
        out << helpText();
        out.flush();
        return kExitSuccess;
    }
    if (parser_.isSet(versionOption_)) {
        out << kProgramName << ' ' << kVersion << '\n';
        out.flush();
        return kExitSuccess;
    }
    for (const Handler& handler : handlers_) {
        if (const std::optional<int> status = handler(parser_)) return status;
    }
    return std::nullopt;
}

// Keeps the program's name as the first element, which both valueProblem and the parser expect to
// skip.
QStringList commandLineArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << decodeFileName(QByteArray(argv[i]));
    return arguments;
}

}  // namespace zentorak
