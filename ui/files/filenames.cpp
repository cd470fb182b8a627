/*
 * Converts file names between bytes and text in two mirrored passes. Decoding puts a lone low
 * surrogate for each byte outside valid UTF-8, and encoding turns those units back into single
 * bytes while the stretches between them go through QFile::encodeName.
 */
#include "ui/files/filenames.h"

#include <QFile>
#include <string_view>

#include "runtime/utf8.h"

namespace zentorak {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

}  // namespace

QString decodeFileName(const QByteArray& bytes) {
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const auto length =
            static_cast<qsizetype>(utf8SequenceAt(text, static_cast<std::size_t>(at)));
        if (length == 0) {
            // Byte 0xE9 outside a valid sequence becomes U+DCE9; only this one byte is consumed,
            // so decoding resumes at the next.
            name +=
                QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[at])));
            ++at;
            continue;
        }
        name += QString::fromUtf8(bytes.constData() + at, length);
        at += length;
    }
    return name;
}

QByteArray fileNameBytes(const QString& name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype plainFrom = 0;
    // Encodes the text since the last escape; the stretch is empty when two escapes are adjacent.
    const auto flushPlain = [&](qsizetype upTo) {
        bytes += QFile::encodeName(name.mid(plainFrom, upTo - plainFrom));
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        if (unit < kFirstEscape || unit > kLastEscape) continue;
        // A lone low surrogate: a byte kept from the command line.
        if (i > 0 && name[i - 1].isHighSurrogate()) continue;
        flushPlain(i);
        bytes += static_cast<char>(unit - kEscapeBase);
        plainFrom = i + 1;
    }
    flushPlain(name.size());
    return bytes;
}

}  // namespace zentorak
