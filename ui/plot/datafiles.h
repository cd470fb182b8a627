#pragma once
// Where the program finds its data files, "nothing.bmp" first of all. The working directory
// comes first, as it always has; an installed program also looks in its data folder, found
// relative to the executable, and beside the executable.

#include <QImage>
#include <QString>
#include <QStringList>

namespace zentorak {

// The folders an installed program keeps its data in, for an executable in executableDir:
// the installed data folder (share/zentorak beside the bin folder) and executableDir itself.
QStringList installedDataFolders(const QString& executableDir);

// Makes the look-up search folders after the working directory. The program sets them once at
// start-up; until then only the working directory counts.
void setDataFolders(const QStringList& folders);

// The file to open for fileName: the bare name when the working directory holds it or when no
// data folder does (so that a missing file is reported under its bare name), else the path of
// the first data folder's copy.
QString dataFilePath(const QString& fileName);

// Loads the blank picture, "nothing.bmp", found as above, into bitmap (see loadBitmapFile).
void loadBlankBitmap(QImage& bitmap);

}  // namespace zentorak
