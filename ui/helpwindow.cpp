#include "ui/helpwindow.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/activation.h"

// The resource lives in the static UI library: the linker keeps it only when it is named.
static void initHelpResource() {
    Q_INIT_RESOURCE(help);
}

namespace zentorak {

namespace {

constexpr QSize kPreferredSize(620, 720);
constexpr int kGapToOwner = 8;
constexpr const char* kHelpResource = ":/help/help.md";

// Right of owner's frame, the title bars level, kept on owner's screen; the window shrinks to
// fit. (The rectangle is the client area's, as setGeometry takes it.)
QRect placeBeside(const QWidget* owner) {
    const QRect frame = owner->frameGeometry();
    const QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect available =
        screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kPreferredSize);
    QRect place(QPoint(frame.right() + 1 + kGapToOwner, owner->geometry().top()), kPreferredSize);
    place.setWidth(std::min(place.width(), available.width()));
    place.setHeight(std::min(place.height(), available.height()));
    if (place.right() > available.right()) place.moveRight(available.right());
    if (place.bottom() > available.bottom()) place.moveBottom(available.bottom());
    return place;
}

}  // namespace

QString helpMarkdown() {
    initHelpResource();
    QFile file(QString::fromLatin1(kHelpResource));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QString::fromUtf8("Zentorak súgó"));
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setOpenExternalLinks(true);
    browser_->setMarkdown(helpMarkdown());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    // Reading the help and coming back is no new start of the main window: its defaults stay.
    keepOutOfActivation(this);
}

HelpWindow* showHelpWindow(QWidget* owner) {
    auto* window = owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new HelpWindow(owner);
        window->setGeometry(placeBeside(owner));
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace zentorak
