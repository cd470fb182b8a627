#include "ui/files/atomicwrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/errors.h"
#include "runtime/messages.h"
#include "runtime/systemfiles.h"
#include "ui/files/filenames.h"

namespace zentorak {

namespace {

namespace text = messages::files;

[[noreturn]] void refuse(std::string_view what, const QString& path) {
    std::string message(what);
    message.append(path.toStdString());
    throw FileError(message);
}

// Writes straight to a file descriptor, without a buffer of its own: a write that the system
// refuses (a full disk) fails at once, and the system's reason is kept. A buffered file can
// lose that failure on its way to the disk and still report success.
class DescriptorDevice : public QIODevice {
  public:
    explicit DescriptorDevice(int descriptor) : descriptor_(descriptor) {
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    // The errno of the first write that failed; 0 when none did.
    int error() const { return error_; }

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        qint64 written = 0;
        while (written < size) {
            const ssize_t piece =
                ::write(descriptor_, data + written, static_cast<size_t>(size - written));
            if (piece < 0 && errno == EINTR) continue;
            if (piece <= 0) {
                if (error_ == 0) error_ = piece < 0 ? errno : ENOSPC;
                return -1;
            }
            written += piece;
        }
        return written;
    }

  private:
    int descriptor_;
    int error_ = 0;
};

// The temporary file beside the target, created afresh under a name no other file has.
struct TemporaryFile {
    QByteArray name;
    int descriptor = -1;
};

constexpr int kTemporaryNameAttempts = 100;

TemporaryFile createTemporaryBeside(const QByteArray& target, int& error) {
    const QByteArray stem = target + ".zentorak-";
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        TemporaryFile file;
        file.name = stem + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        // Mode 0666 less the umask, as any new file of the user's.
        file.descriptor = ::open(file.name.constData(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (file.descriptor >= 0) return file;
        if (errno != EEXIST) break;
    }
    error = errno;
    return {};
}

// A replaced file keeps its permissions.
void keepPermissionsOf(const QByteArray& target, int descriptor) {
    struct stat status {};
    if (::stat(target.constData(), &status) == 0) ::fchmod(descriptor, status.st_mode & 07777);
}

// Writes the whole file at temporary and makes sure it is on the disk; the errno of the step
// that failed, or -1 when write gave up without one.
int writeAndSync(const TemporaryFile& temporary, const std::function<bool(QIODevice&)>& write) {
    DescriptorDevice device(temporary.descriptor);
    if (!write(device)) return device.error() != 0 ? device.error() : -1;
    if (device.error() != 0) return device.error();
    if (::fsync(temporary.descriptor) != 0) return errno;
    return 0;
}

// A link is followed: the file it points to is replaced, and the link stays.
QByteArray linkTarget(const QByteArray& name) {
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) return name;
    char* resolved = ::realpath(name.constData(), nullptr);
    if (resolved == nullptr) return name;
    QByteArray target(resolved);
    std::free(resolved);
    return target;
}

}  // namespace

void writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write) {
    const QByteArray name = fileNameBytes(path);
    struct stat status {};
    if (::stat(name.constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) refuse(text::kFolder, path);
        // A device or a pipe must never be renamed over: only regular files are replaced.
        if (!S_ISREG(status.st_mode)) refuse(text::kNotRegularForWriting, path);
    }
    const QByteArray target = linkTarget(name);

    int error = 0;
    TemporaryFile temporary = createTemporaryBeside(target, error);
    if (temporary.descriptor >= 0) {
        keepPermissionsOf(target, temporary.descriptor);
        error = writeAndSync(temporary, write);
        if (::close(temporary.descriptor) != 0 && error == 0) error = errno;
        if (error == 0 && ::rename(temporary.name.constData(), target.constData()) != 0)
            error = errno;
        if (error != 0) ::unlink(temporary.name.constData());
    }
    if (error == 0) return;
    const std::string reason = error > 0 ? QString::fromLocal8Bit(systemReason(error)).toStdString()
                                         : std::string(text::kWriteFailed);
    refuse(messages::withText(text::kCannotWrite, reason), path);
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
    if (format.isEmpty()) refuse(text::kUnknownPictureFormat, path);
    writeFileAtomically(
        path, [&](QIODevice& device) { return picture.save(&device, format.constData()); });
}

}  // namespace zentorak
