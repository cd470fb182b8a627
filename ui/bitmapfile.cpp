#include "ui/bitmapfile.h"

#include <QFile>
#include <QImageReader>

#include "runtime/errors.h"

namespace zentorak {

void loadBitmapFile(QImage& bitmap, const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError("Cannot open file " + fileName.toStdString());
    // The content must be a BMP: a picture of another format under this name is not valid.
    QImageReader reader(&file, "bmp");
    reader.setDecideFormatFromContent(false);
    const QImage picture = reader.read();
    if (picture.isNull()) throw FileError("Bitmap image is not valid");
    bitmap = picture.convertToFormat(QImage::Format_RGB32);
}

}  // namespace zentorak
