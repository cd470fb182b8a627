/*
 * Turns file name bytes into a QString and back, so that bytes which are not valid UTF-8 survive
 * the round trip. decodeFileName keeps each such byte as a lone low surrogate, and fileNameBytes
 * turns these units back into the single bytes. The two must agree on the escape range.
 */
#include "ui/filenames.h"

#include <QFile>

namespace zentorak {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

// The length of the valid UTF-8 sequence at bytes[at], or 0 when none starts there.
qsizetype validSequenceAt(const QByteArray& bytes, qsizetype at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    qsizetype length = 0;
    char32_t code = 0;
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) return 0;
    for (qsizetype k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[at + k]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Indexed by length, the smallest code that needs that many bytes: C0 AF yields 0x2F, below
    // 0x80, and is refused as overlong. Encoded surrogates are refused too, so decoded text cannot
    // be mistaken for an escape.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool valid =
        code >= kSmallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return valid ? length : 0;
}

}  // namespace

QString decodeFileName(const QByteArray& bytes) {
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype length = validSequenceAt(bytes, at);
        if (length == 0) {
            // Byte 0xE9 becomes 0xDCE9. Only one byte is consumed, so a valid character right
            // after it still decodes.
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
    const auto flushPlain = [&](qsizetype upTo) {
        bytes += QFile::encodeName(name.mid(plainFrom, upTo - plainFrom));
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // The range alone does not prove an escape: U+1F480 is the pair D83D DC80, whose second
        // half lies in it.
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
