#include "ui/files/atomicwrite.h"

#include <QFileInfo>
#include <QSaveFile>
#include <string>

#include "runtime/errors.h"

namespace zentorak {

namespace {

[[noreturn]] void refuse(const QString& what, const QString& path) {
    throw FileError((what + path).toStdString());
}

}  // namespace

void writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write) {
    const QFileInfo target(path);
    if (target.isDir()) refuse(QStringLiteral("Ez egy mappa, nem fájl: "), path);
    // A device or a pipe must never be renamed over: only regular files are replaced.
    if (target.exists() && !target.isFile())
        refuse(QStringLiteral("Nem közönséges fájl, nem írom felül: "), path);
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly) && write(file) && file.commit();
    if (!written) {
        const QString reason = file.errorString();
        file.cancelWriting();
        refuse(QStringLiteral("A fájl nem írható (%1): ").arg(reason), path);
    }
}

QByteArray pictureFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) return "PNG";
    if (suffix == QLatin1String("bmp")) return "BMP";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return "JPEG";
    return {};
}

void savePicture(const QImage& picture, const QString& path) {
    const QByteArray format = pictureFormatOf(path);
    if (format.isEmpty())
        refuse(QStringLiteral("Ismeretlen képformátum (png, bmp vagy jpg lehet): "), path);
    writeFileAtomically(
        path, [&](QIODevice& device) { return picture.save(&device, format.constData()); });
}

}  // namespace zentorak
