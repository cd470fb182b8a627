// The application's icon: every window carries it, from the installed icon theme where the
// theme has it, else from the SVG compiled into the program; the desktop entry's id is the
// program's desktop file name.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/desktop/appicon.h"
#include "ui/windows/mainwin.h"

using namespace zentorak;

namespace {

constexpr int kIconPixels = 48;

// The icon drawn at 48 px: not null, and not one colour all over.
bool drawsSomething(const QIcon& icon) {
    const QImage image = icon.pixmap(kIconPixels).toImage();
    if (image.isNull()) return false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0)) return true;
    return false;
}

// A hicolor icon theme in a temporary folder, current as the theme while the fixture lives;
// with a picture, it holds the program's icon as a 48 px PNG of that picture.
class IconTheme {
  public:
    explicit IconTheme(const QImage& picture = {})
        : searchPaths_(QIcon::themeSearchPaths()), theme_(QIcon::themeName()) {
        QDir root(dir_.path());
        root.mkpath(QStringLiteral("hicolor/48x48/apps"));
        QFile index(root.filePath(QStringLiteral("hicolor/index.theme")));
        if (index.open(QIODevice::WriteOnly))
            index.write(
                "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
                "[48x48/apps]\nSize=48\nType=Fixed\n");
        index.close();
        if (!picture.isNull())
            picture.save(
                root.filePath(QStringLiteral("hicolor/48x48/apps/%1.png").arg(applicationId())));
        QIcon::setThemeSearchPaths({dir_.path()});
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }
    ~IconTheme() {
        QIcon::setThemeSearchPaths(searchPaths_);
        QIcon::setThemeName(theme_);
    }
    IconTheme(const IconTheme&) = delete;
    IconTheme& operator=(const IconTheme&) = delete;

  private:
    QTemporaryDir dir_;
    QStringList searchPaths_;
    QString theme_;
};

}  // namespace

class AppIconTest : public QObject {
    Q_OBJECT

  private slots:
    // No theme knows the program (it runs from its build folder): the compiled-in SVG.
    void withoutAThemeIconTheCompiledInSvg() {
        IconTheme empty;
        QVERIFY(drawsSomething(applicationIcon()));
    }

    // The installed theme's icon comes first.
    void theThemesIconFirst() {
        QImage green(kIconPixels, kIconPixels, QImage::Format_RGB32);
        green.fill(Qt::green);
        IconTheme theme(green);
        const QImage drawn = applicationIcon().pixmap(kIconPixels).toImage();
        QCOMPARE(drawn.pixel(kIconPixels / 2, kIconPixels / 2) & 0xFFFFFF, 0x00FF00u);
    }

    // Once installed, every window carries the icon, and the platform knows the desktop entry.
    void everyWindowCarriesTheIcon() {
        IconTheme empty;
        installApplicationIcon();
        TForm1 form;
        QVERIFY(drawsSomething(form.windowIcon()));
        QWidget other;
        QVERIFY(drawsSomething(other.windowIcon()));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("io.github.zentorak.Zentorak"));
    }
};

QTEST_MAIN(AppIconTest)
#include "appicon_test.moc"
