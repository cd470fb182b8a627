#pragma once
// Loading a bitmap file into a plot bitmap.

#include <QImage>
#include <QString>

namespace zentorak {

// The blank picture the plot window loads from the current directory.
inline constexpr const char* kBlankBitmapFile = "nothing.bmp";

// Replaces bitmap's picture and size with the BMP file's, in the 32-bit RGB format. Raises
// FileError "Cannot open file <fileName>" when the file cannot be opened and "Bitmap image is
// not valid" when it is not a BMP picture Qt can read, and OutOfMemoryError when the picture is
// too big for the memory left; bitmap is unchanged then.
void loadBitmapFile(QImage& bitmap, const QString& fileName);

}  // namespace zentorak
