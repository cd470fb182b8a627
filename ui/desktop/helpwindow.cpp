#include "ui/desktop/helpwindow.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/desktop/activation.h"
#include "ui/uitext.h"

// The resource lives in the static UI library: the linker keeps it only when it is named.
static void initHelpResource() {
    Q_INIT_RESOURCE(help);
}

namespace zentorak {

namespace {

constexpr QSize kPreferredSize(620, 720);
constexpr int kGapToOwner = 8;
constexpr int kMinimumWidth = 400;  // narrower beside the owner, and it goes below the menu
constexpr const char* kHelpResource = ":/help/help.md";

// The global bottom edge of owner's menu bar, or of owner's title bar when it has no menu.
int menuBottom(const QWidget* owner) {
    const auto* mainWindow = qobject_cast<const QMainWindow*>(owner);
    const QWidget* menu = mainWindow ? mainWindow->menuWidget() : nullptr;
    if (!menu || !menu->isVisible()) return owner->geometry().top();
    return menu->mapToGlobal(QPoint(0, menu->height())).y();
}

// Right of owner's frame, the title bars level, on owner's screen, narrowed to the room there.
// Where the screen leaves too little room beside owner, at the screen's right edge below owner's
// menu bar, so that the menu stays in sight. The window shrinks to fit. (The rectangle is the
// client area's, as setGeometry takes it; owner's title bar height stands for the help window's
// own.)
QRect placeBeside(const QWidget* owner) {
    const QRect frame = owner->frameGeometry();
    const QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect available =
        screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kPreferredSize);
    const int rightBorder = frame.right() - owner->geometry().right();
    const int right = available.right() - rightBorder;
    QRect place(QPoint(frame.right() + 1 + kGapToOwner, owner->geometry().top()), kPreferredSize);
    place.setRight(std::min(place.right(), right));
    if (place.width() < kMinimumWidth) {
        place.setWidth(std::min(kPreferredSize.width(), available.width()));
        place.moveRight(right);
        const int titleBar = owner->geometry().top() - frame.top();
        place.moveTop(menuBottom(owner) + kGapToOwner + titleBar);
    }
    place.setBottom(std::min(place.bottom(), available.bottom()));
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
    setWindowTitle(uiText(messages::windows::kHelpTitle));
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
