#include "ui/plot/bitmapfile.h"

#include <unistd.h>

#include <QFile>
#include <QImageReader>
#include <QScopeGuard>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>

#include "runtime/errors.h"
#include "runtime/memory.h"
#include "runtime/messages.h"
#include "runtime/systemfiles.h"
#include "ui/files/filenames.h"

namespace zentorak {

namespace {

[[noreturn]] void raiseNotValid() {
    throw FileError(std::string(messages::kBitmapNotValid));
}

// The fields of a BMP file's headers that say how long its pixel data must be.
struct BmpLayout {
    std::uint32_t pixelOffset = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative: stored top row first
    std::uint32_t bitsPerPixel = 0;
    bool uncompressed = false;
};

// The file header and the info header, in either form the format knows: the 12-byte core header
// or one of the 40 bytes or more.
std::optional<BmpLayout> bmpLayout(QFile& file) {
    // Byte offsets from the start of the file: the 14-byte file header, then the info header.
    constexpr int kPixelOffsetAt = 10;  // file header: where the pixel data starts
    constexpr int kInfoSizeAt = 14;     // info header: its own size, which tells its form
    constexpr int kWidthAt = 18;        // both forms
    constexpr int kCoreHeightAt = 20;   // core header: 16-bit width and height
    constexpr int kCoreBitsAt = 24;
    constexpr int kInfoHeightAt = 22;  // info header: 32-bit width and height
    constexpr int kInfoBitsAt = 28;
    constexpr int kCompressionAt = 30;
    constexpr std::size_t kHeadBytes = 34;  // through the info header's compression field
    constexpr std::uint32_t kCoreHeaderSize = 12;
    constexpr std::uint32_t kInfoHeaderSize = 40;
    constexpr std::uint32_t kNoCompression = 0;
    constexpr std::uint32_t kBitFields = 3;  // uncompressed, with colour masks
    std::array<char, kHeadBytes> head{};
    const auto wanted = static_cast<qint64>(head.size());
    if (file.peek(head.data(), wanted) < wanted) return std::nullopt;
    const auto at = [&](int offset) { return head.data() + offset; };
    BmpLayout layout;
    layout.pixelOffset = qFromLittleEndian<quint32>(at(kPixelOffsetAt));
    const auto infoSize = qFromLittleEndian<quint32>(at(kInfoSizeAt));
    if (infoSize == kCoreHeaderSize) {
        layout.width = qFromLittleEndian<quint16>(at(kWidthAt));
        layout.height = qFromLittleEndian<qint16>(at(kCoreHeightAt));
        layout.bitsPerPixel = qFromLittleEndian<quint16>(at(kCoreBitsAt));
        layout.uncompressed = true;
    } else if (infoSize >= kInfoHeaderSize) {
        layout.width = qFromLittleEndian<qint32>(at(kWidthAt));
        layout.height = qFromLittleEndian<qint32>(at(kInfoHeightAt));
        layout.bitsPerPixel = qFromLittleEndian<quint16>(at(kInfoBitsAt));
        const auto compression = qFromLittleEndian<quint32>(at(kCompressionAt));
        layout.uncompressed = compression == kNoCompression || compression == kBitFields;
    } else {
        return std::nullopt;
    }
    return layout;
}

// Qt's reader takes a file whose pixel data ends early and leaves the missing rows as they
// happen to be in memory. An uncompressed bitmap must hold every row, each padded to whole
// 32-bit words, from the header's pixel offset on.
bool pixelRowsCutShort(QFile& file) {
    const std::optional<BmpLayout> layout = bmpLayout(file);
    if (!layout || !layout->uncompressed || layout->width <= 0 || layout->height == 0)
        return false;  // the reader judges these itself
    constexpr std::int64_t kRowAlignBits = 32;
    const std::int64_t rowBytes = (layout->width * layout->bitsPerPixel + kRowAlignBits - 1) /
                                  kRowAlignBits * (kRowAlignBits / CHAR_BIT);
    const std::int64_t rows = std::abs(layout->height);
    const std::int64_t dataBytes = file.size() - static_cast<std::int64_t>(layout->pixelOffset);
    return dataBytes < 0 || rowBytes > dataBytes / rows;
}

// Qt's image readers refuse any picture above a process-wide allocation limit (128 MB), as if it
// were broken. A valid bitmap of any size loads when the memory is there for it, and is out of
// memory when it is not: the picture as read (up to 32 bits a pixel) and its 32-bit copy must
// both fit. The limit is raised for this one read, as far as the picture needs, and put back.
// The picture is made white before the read, so that whatever a compressed picture leaves
// unwritten is blank rather than what the memory held.
QImage readPictureThatFits(QImageReader& reader) {
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    if (!size.isValid() || format == QImage::Format_Invalid) raiseNotValid();
    constexpr std::uint64_t kBytesPerPixel = 2 * sizeof(QRgb);
    const std::uint64_t bytes = static_cast<std::uint64_t>(size.width()) *
                                static_cast<std::uint64_t>(size.height()) * kBytesPerPixel;
    if (bytes > availableMemoryBytes()) throw OutOfMemoryError();

    constexpr int kNoLimit = 0;
    constexpr std::uint64_t kBytesPerLimitUnit = 1024 * 1024;
    const int previousLimit = QImageReader::allocationLimit();
    const auto restoreLimit =
        qScopeGuard([previousLimit] { QImageReader::setAllocationLimit(previousLimit); });
    const std::uint64_t neededLimit =
        std::min<std::uint64_t>(bytes / kBytesPerLimitUnit + 1, INT_MAX);
    if (previousLimit != kNoLimit && neededLimit > static_cast<std::uint64_t>(previousLimit))
        QImageReader::setAllocationLimit(static_cast<int>(neededLimit));

    QImage picture(size, format);
    if (picture.isNull()) throw OutOfMemoryError();
    picture.fill(Qt::white);
    if (!reader.read(&picture)) raiseNotValid();
    return picture;
}

}  // namespace

void loadBitmapFile(QImage& bitmap, const QString& fileName) {
    // Only a regular file is read: a FIFO under this name would block the window for ever.
    const OpenedFile opened = openRegularFile(fileNameBytes(fileName).toStdString());
    QFile file;
    if (opened.descriptor < 0 ||
        !file.open(opened.descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (opened.descriptor >= 0) ::close(opened.descriptor);
        throw FileError(messages::withText(messages::kCannotOpenFile, fileName.toStdString()));
    }
    if (pixelRowsCutShort(file)) raiseNotValid();
    // The content must be a BMP: a picture of another format under this name is not valid.
    QImageReader reader(&file, "bmp");
    reader.setDecideFormatFromContent(false);
    const QImage picture = readPictureThatFits(reader);
    QImage converted = picture.convertToFormat(QImage::Format_RGB32);
    if (converted.isNull()) throw OutOfMemoryError();
    bitmap = std::move(converted);
}

}  // namespace zentorak
