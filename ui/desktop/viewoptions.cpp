#include "ui/desktop/viewoptions.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <cstdio>
#include <string>

#include "runtime/messages.h"
#include "ui/version.h"

namespace zentorak {

namespace {

// The one place where the settings' organisation and application are named: the file is
// ~/.config/Zentorak/Zentorak.conf. The application object's own names stay unset, so the
// program's title and box captions stay as they are.
constexpr const char* kOrganisation = "Zentorak";
constexpr const char* kApplication = "Zentorak";

// One menu item: its caption, its settings key and the option it switches.
struct OptionItem {
    const char* caption;
    const char* key;
    bool& (*flag)(ViewOptions&);
};

const OptionItem kItems[] = {
    {"Connect points", "view/connectPoints",
     [](ViewOptions& o) -> bool& { return o.render.connectPoints; }},
    {"Grid", "view/grid", [](ViewOptions& o) -> bool& { return o.render.grid; }},
    {"Readable axes", "view/readableAxes",
     [](ViewOptions& o) -> bool& { return o.render.readableAxes; }},
    {"Wide legend", "view/wideLegend", [](ViewOptions& o) -> bool& { return o.wideLegend; }},
    {"Points of interest", "view/pointsOfInterest",
     [](ViewOptions& o) -> bool& { return o.pointsOfInterest; }},
};

ViewOptions& inForce() {
    static ViewOptions options;
    return options;
}

QSettings settings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
}

// QSettings opens its file as it is made, and a FIFO in the file's place would block the program
// for ever: the options are read and written only where no file or a regular file stands.
// Anything else is reported once and left alone, and the options stay at their defaults.
bool settingsFileUsable() {
    static const bool usable = [] {
        const QString path =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/%1/%2.conf")
                .arg(QLatin1String(kOrganisation), QLatin1String(kApplication));
        const QFileInfo file(path);
        if (!file.exists() || file.isFile()) return true;
        std::fprintf(stderr, "%s: %s%s\n", kProgramName,
                     std::string(messages::files::kNotRegularForReading).c_str(),
                     QFile::encodeName(path).constData());
        return false;
    }();
    return usable;
}

}  // namespace

const ViewOptions& viewOptions() {
    return inForce();
}

void setViewOptions(const ViewOptions& options) {
    inForce() = options;
}

ViewOptions loadViewOptions() {
    ViewOptions options;
    if (!settingsFileUsable()) return options;
    const QSettings stored = settings();
    for (const OptionItem& item : kItems)
        item.flag(options) = stored.value(QLatin1String(item.key), false).toBool();
    return options;
}

void saveViewOptions(const ViewOptions& options) {
    if (!settingsFileUsable()) return;
    QSettings stored = settings();
    ViewOptions copy = options;
    for (const OptionItem& item : kItems)
        stored.setValue(QLatin1String(item.key), item.flag(copy));
}

void addViewOptionItems(QMenu* menu) {
    setViewOptions(loadViewOptions());
    for (const OptionItem& item : kItems) {
        QAction* action = menu->addAction(QString::fromLatin1(item.caption));
        action->setCheckable(true);
        action->setChecked(item.flag(inForce()));
        QObject::connect(action, &QAction::toggled, menu, [&item](bool checked) {
            item.flag(inForce()) = checked;
            saveViewOptions(inForce());
        });
    }
}

}  // namespace zentorak
