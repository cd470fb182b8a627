#pragma once
// The program's command line. Without arguments the windows open as always; "--help" and
// "--version" answer on standard output without a window or a display; anything not understood
// is a usage error. Each feature with options of its own adds them through addFeature, together
// with a handler that runs after a successful parse.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace zentorak {

// Exit statuses of the command line modes.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitUsage = 2;

class CommandLine {
  public:
    // A feature's handler: an exit status when the feature has done the program's whole work,
    // nothing when the windows are to open as usual.
    using Handler = std::function<std::optional<int>(const QCommandLineParser&)>;

    CommandLine();

    // Options and positional arguments that the parser accepts and the help text lists.
    void addOption(const QCommandLineOption& option);
    void addPositionalArgument(const QString& name, const QString& description,
                               const QString& syntax = {});
    // Runs after a successful parse, in the order added, until one returns an exit status.
    void addFeature(Handler handler);

    // Parses arguments (the program's name first). Returns the exit status when the command
    // line has been answered (help, version, a usage error, a feature's work), nothing when the
    // windows are to open.
    std::optional<int> run(const QStringList& arguments, std::ostream& out, std::ostream& err);

    // The usage line and every option with its description.
    QString helpText() const;

  private:
    // The option that argument names ("--name", "--name=value" or "-n"), if any.
    const QCommandLineOption* optionTypedAs(const QString& argument) const;
    // A value option without its value, or a value given to an option that takes none.
    std::optional<QString> valueProblem(const QStringList& arguments) const;

    struct Positional {
        QString name;
        QString description;
        QString syntax;
    };

    QCommandLineParser parser_;
    QCommandLineOption helpOption_;
    QCommandLineOption versionOption_;
    std::vector<QCommandLineOption> options_;
    std::vector<Positional> positionals_;
    std::vector<Handler> handlers_;
};

// argv as text: UTF-8, with any byte that is not part of valid UTF-8 kept (see filenames.h),
// so that file names reach the system byte for byte.
QStringList commandLineArguments(int argc, char* argv[]);

}  // namespace zentorak
