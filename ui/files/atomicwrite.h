#pragma once
// Every file the program writes (picture, plot file, CSV) goes to a temporary file in the same
// folder and is renamed into place only when all of it has been written, so a failure never
// destroys an existing file nor leaves a partial one under the requested name.

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>
#include <functional>

namespace zentorak {

// Writes path through write(device); write returns false when it could not write everything.
// Raises FileError with a Hungarian message naming the file when path is a folder or not a
// regular file, the folder cannot take the file, or writing or renaming fails.
void writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write);

// The picture format that path's extension names: "PNG", "BMP" or "JPEG"; empty for any other.
QByteArray pictureFormatOf(const QString& path);

// Saves picture in the format of path's extension (raises FileError for an unknown one).
void savePicture(const QImage& picture, const QString& path);

}  // namespace zentorak
