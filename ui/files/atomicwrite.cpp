#include "ui/files/atomicwrite.h"

#include <QFileInfo>
#include <QSaveFile>
#include <string>
#include <string_view>

#include "runtime/errors.h"
#include "runtime/messages.h"

namespace zentorak {

namespace {

[[noreturn]] void refuse(std::string_view what, const QString& path) {
    const QString message =
        QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size())) + path;
    throw FileError(message.toStdString());
}

}  // namespace

void writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write) {
    const QFileInfo target(path);
    if (target.isDir()) refuse(messages::files::kIsAFolder, path);
    // A device or a pipe must never be renamed over: only regular files are replaced.
    if (target.exists() && !target.isFile()) refuse(messages::files::kNotRegular, path);
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly) && write(file) && file.commit();
    if (!written) {
        const QString reason = file.errorString();
        file.cancelWriting();
        refuse(messages::withText(messages::files::kCannotWrite, reason.toStdString()), path);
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
    if (format.isEmpty()) refuse(messages::files::kUnknownPictureFormat, path);
    writeFileAtomically(
        path, [&](QIODevice& device) { return picture.save(&device, format.constData()); });
}

}  // namespace zentorak
