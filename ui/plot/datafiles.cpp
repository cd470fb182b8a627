#include "ui/plot/datafiles.h"

#include <QDir>
#include <QFileInfo>

#include "ui/plot/bitmapfile.h"

namespace zentorak {

namespace {

QStringList& dataFolders() {
    static QStringList folders;
    return folders;
}

}  // namespace

QStringList installedDataFolders(const QString& executableDir) {
    const QDir bin(executableDir);
    // ZENTORAK_DATA_FROM_BIN: the install's data folder relative to its bin folder.
    return {QDir::cleanPath(bin.filePath(QStringLiteral(ZENTORAK_DATA_FROM_BIN))),
            QDir::cleanPath(executableDir)};
}

void setDataFolders(const QStringList& folders) {
    dataFolders() = folders;
}

QString dataFilePath(const QString& fileName) {
    // The working directory is looked at on every call: the file may come and go meanwhile.
    // Only a regular file counts: a folder or a FIFO of that name does not hide the installed one.
    if (QFileInfo(fileName).isFile()) return fileName;
    for (const QString& folder : dataFolders()) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo(path).isFile()) return path;
    }
    return fileName;
}

void loadBlankBitmap(QImage& bitmap) {
    loadBitmapFile(bitmap, dataFilePath(QString::fromLatin1(kBlankBitmapFile)));
}

}  // namespace zentorak
