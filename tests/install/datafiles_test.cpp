// The look-up of "nothing.bmp": the working directory, the installed data folder, beside the
// program, and the bare name (and its error) when none holds it.

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "runtime/errors.h"
#include "ui/plot/bitmapfile.h"
#include "ui/plot/datafiles.h"
#include "uitest.h"

using namespace zentorak;
using zentorak::testing::errorMessageOf;

namespace {

// An installed tree, <root>/prefix/bin and <root>/prefix/share/zentorak, and an empty working
// directory <root>/work that is current while the fixture lives.
class InstalledTree {
  public:
    InstalledTree() : previous_(QDir::currentPath()) {
        QDir root(dir_.path());
        root.mkpath(QStringLiteral("prefix/bin"));
        root.mkpath(QStringLiteral("prefix/share/zentorak"));
        root.mkpath(QStringLiteral("work"));
        QDir::setCurrent(root.filePath(QStringLiteral("work")));
    }
    ~InstalledTree() {
        setDataFolders({});
        QDir::setCurrent(previous_);
    }
    InstalledTree(const InstalledTree&) = delete;
    InstalledTree& operator=(const InstalledTree&) = delete;

    QString path(const QString& relative) const { return QDir(dir_.path()).filePath(relative); }
    QString bin() const { return path(QStringLiteral("prefix/bin")); }

    void put(const QString& folder) const {
        QVERIFY(QFile::copy(ZENTORAK_BLANK_BITMAP, QDir(path(folder)).filePath(kBlankBitmapFile)));
    }

  private:
    QTemporaryDir dir_;
    QString previous_;
};

}  // namespace

class DataFilesTest : public QObject {
    Q_OBJECT

  private slots:
    void installedFoldersAreTheDataFolderThenTheProgramsOwn() {
        const QStringList folders = installedDataFolders(QStringLiteral("/opt/z/bin"));
        QCOMPARE(folders, QStringList({QStringLiteral("/opt/z/share/zentorak"),
                                       QStringLiteral("/opt/z/bin")}));
    }

    void lookUp_data() {
        QTest::addColumn<QStringList>("holders");  // folders under the tree that hold the file
        QTest::addColumn<QString>("found");        // "" for the bare name
        QTest::newRow("working directory first")
            << QStringList{"work", "prefix/share/zentorak", "prefix/bin"} << "";
        QTest::newRow("installed data folder before the program's")
            << QStringList{"prefix/share/zentorak", "prefix/bin"} << "prefix/share/zentorak";
        QTest::newRow("beside the program") << QStringList{"prefix/bin"} << "prefix/bin";
        QTest::newRow("nowhere: the bare name") << QStringList{} << "";
    }
    void lookUp() {
        QFETCH(QStringList, holders);
        QFETCH(QString, found);
        InstalledTree tree;
        for (const QString& folder : holders)
            tree.put(folder);
        setDataFolders(installedDataFolders(tree.bin()));
        const QString expected = found.isEmpty()
                                     ? QString(kBlankBitmapFile)
                                     : QDir(tree.path(found)).filePath(kBlankBitmapFile);
        QCOMPARE(QDir::cleanPath(dataFilePath(kBlankBitmapFile)), QDir::cleanPath(expected));

        QImage bitmap(3, 3, QImage::Format_RGB32);
        const std::string error = errorMessageOf([&] { loadBlankBitmap(bitmap); });
        if (holders.isEmpty()) {
            QCOMPARE(error, std::string("Cannot open file nothing.bmp"));
            QCOMPARE(bitmap.size(), QSize(3, 3));
        } else {
            QCOMPARE(error, std::string());
            QCOMPARE(bitmap.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
        }
    }

    // The working directory is looked at anew each time: a file that appears there wins.
    void aFileThatAppearsInTheWorkingDirectoryIsTakenFromThen() {
        InstalledTree tree;
        tree.put(QStringLiteral("prefix/share/zentorak"));
        setDataFolders(installedDataFolders(tree.bin()));
        QVERIFY(dataFilePath(kBlankBitmapFile) != QString(kBlankBitmapFile));
        tree.put(QStringLiteral("work"));
        QCOMPARE(dataFilePath(kBlankBitmapFile), QString(kBlankBitmapFile));
    }

    // Without folders set (as before the program sets them) only the working directory counts.
    void withoutDataFoldersOnlyTheWorkingDirectoryCounts() {
        InstalledTree tree;
        tree.put(QStringLiteral("prefix/share/zentorak"));
        QImage bitmap;
        QCOMPARE(errorMessageOf([&] { loadBlankBitmap(bitmap); }),
                 std::string("Cannot open file nothing.bmp"));
    }

    // Only a regular file counts: a folder or a FIFO named nothing.bmp in the working directory
    // does not hide the installed picture, and a FIFO is never opened (it would block for ever).
    void specialFilesInTheWorkingDirectoryAreSkipped_data() {
        QTest::addColumn<bool>("fifo");
        QTest::newRow("a folder") << false;
        QTest::newRow("a FIFO") << true;
    }
    void specialFilesInTheWorkingDirectoryAreSkipped() {
        QFETCH(bool, fifo);
        InstalledTree tree;
        tree.put(QStringLiteral("prefix/share/zentorak"));
        const QString special = QDir(tree.path(QStringLiteral("work"))).filePath(kBlankBitmapFile);
        if (fifo)
            QCOMPARE(::mkfifo(QFile::encodeName(special).constData(), 0600), 0);
        else
            QVERIFY(QDir().mkdir(special));
        setDataFolders(installedDataFolders(tree.bin()));
        QImage bitmap;
        QCOMPARE(errorMessageOf([&] { loadBlankBitmap(bitmap); }), std::string());
        QCOMPARE(bitmap.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
        // Named directly, it is refused at once.
        QCOMPARE(errorMessageOf([&] { loadBitmapFile(bitmap, special); }),
                 "Cannot open file " + special.toStdString());
    }

    // An installed copy that is not a bitmap is reported as such, not skipped.
    void aBrokenInstalledCopyIsNotValid() {
        InstalledTree tree;
        QFile broken(
            QDir(tree.path(QStringLiteral("prefix/share/zentorak"))).filePath(kBlankBitmapFile));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a bitmap");
        broken.close();
        tree.put(QStringLiteral("prefix/bin"));
        setDataFolders(installedDataFolders(tree.bin()));
        QImage bitmap;
        QCOMPARE(errorMessageOf([&] { loadBlankBitmap(bitmap); }),
                 std::string("Bitmap image is not valid"));
    }
};

QTEST_MAIN(DataFilesTest)
#include "datafiles_test.moc"
