#pragma once
// File names as the system holds them: bytes, which need not be UTF-8. A name from the command
// line keeps each byte that is not part of valid UTF-8 as a lone surrogate U+DC80..U+DCFF, the
// way Python does, so that the name given is the file opened, byte for byte.

#include <QByteArray>
#include <QString>

namespace zentorak {

// bytes as text: valid UTF-8 decoded, every other byte kept as U+DC00 + byte.
QString decodeFileName(const QByteArray& bytes);

// The bytes that name the file: decodeFileName's inverse for a name it made, QFile::encodeName
// for any other.
QByteArray fileNameBytes(const QString& name);

}  // namespace zentorak
