#include "document/plotfile.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "runtime/messages.h"

namespace zentorak {

namespace {

constexpr char kFormulasLine[] = "formulas:";
constexpr char kYes[] = "yes";
constexpr char kNo[] = "no";
constexpr char kDegree[] = "degree";
constexpr char kRadian[] = "radian";

std::string lineNumbered(std::size_t line, const std::string& what) {
    return messages::withText(messages::plotfile::kLine, std::to_string(line)) + what;
}

// True when text is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool isUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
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
            return false;
        }
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

void requireText(const std::string& content) {
    if (content.size() > kPlotFileMaxBytes)
        throw PlotFileError(messages::withText(messages::plotfile::kTooLarge,
                                               std::to_string(kPlotFileMaxBytes >> 20)));
    if (content.find('\0') != std::string::npos)
        throw PlotFileError(std::string(messages::plotfile::kBinary));
    if (!isUtf8(content)) throw PlotFileError(std::string(messages::plotfile::kNotUtf8));
}

// Drops a byte order mark that some editors put first, and turns "\r\n" into "\n".
std::string withUnixLineBreaks(const std::string& content) {
    static const std::string kByteOrderMark = "\xEF\xBB\xBF";
    const std::size_t from = content.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
    std::string text;
    text.reserve(content.size());
    for (std::size_t i = from; i < content.size(); ++i) {
        if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') continue;
        text += content[i];
    }
    return text;
}

}  // namespace

bool parseInteger(const std::string& text, std::int32_t& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last && first != last;
}

namespace {

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One "key = value" line's value setter: false when the value is not one the key takes.
using Setter = std::function<bool(PlotDocument&, const std::string&)>;

const std::map<std::string, Setter>& setters() {
    static const std::map<std::string, Setter> table = {
        {"from", [](PlotDocument& d, const std::string& v) { return d.from = v, true; }},
        {"to", [](PlotDocument& d, const std::string& v) { return d.to = v, true; }},
        {"samples", [](PlotDocument& d, const std::string& v) { return d.samples = v, true; }},
        {"ymin", [](PlotDocument& d, const std::string& v) { return d.ymin = v, true; }},
        {"ymax", [](PlotDocument& d, const std::string& v) { return d.ymax = v, true; }},
        {"auto-range",
         [](PlotDocument& d, const std::string& v) {
             const std::string word = trimmed(v);
             d.autoRange = word == kYes;
             return word == kYes || word == kNo;
         }},
        {"angle",
         [](PlotDocument& d, const std::string& v) {
             const std::string word = trimmed(v);
             d.radian = word == kRadian;
             return word == kRadian || word == kDegree;
         }},
        {"labels", [](PlotDocument& d,
                      const std::string& v) { return parseInteger(trimmed(v), d.labelCount); }},
        {"size",
         [](PlotDocument& d, const std::string& v) {
             return parseSize(trimmed(v), d.plotWidth, d.plotHeight);
         }},
    };
    return table;
}

void requireVersion(const std::string& firstLine) {
    const std::string version = trimmed(firstLine.substr(std::string(kPlotFileMagic).size()));
    if (version != std::to_string(kPlotFileVersion))
        throw PlotFileError(
            messages::plotfile::unknownVersion(version, std::to_string(kPlotFileVersion)));
}

bool isMagicLine(const std::string& line) {
    const std::string magic = kPlotFileMagic;
    return line.compare(0, magic.size(), magic) == 0 &&
           (line.size() == magic.size() || line[magic.size()] == ' ');
}

}  // namespace

bool parseSize(const std::string& text, std::int32_t& width, std::int32_t& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    std::int32_t w = 0;
    std::int32_t h = 0;
    if (!parseInteger(text.substr(0, x), w) || !parseInteger(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

PlotDocument parsePlotFile(const std::string& content) {
    requireText(content);
    const std::string text = withUnixLineBreaks(content);
    PlotDocument doc;

    std::size_t lineEnd = text.find('\n');
    if (!isMagicLine(text.substr(0, lineEnd))) {
        doc.formulas = text;
        doc.formulasOnly = true;
        return doc;
    }
    requireVersion(text.substr(0, lineEnd));

    std::set<std::string> seen;
    std::size_t lineNumber = 1;
    while (lineEnd != std::string::npos) {
        const std::size_t start = lineEnd + 1;
        lineEnd = text.find('\n', start);
        const std::string line = text.substr(start, lineEnd - start);
        ++lineNumber;
        if (trimmed(line) == kFormulasLine) {
            doc.formulas = lineEnd == std::string::npos ? "" : text.substr(lineEnd + 1);
            return doc;
        }
        if (trimmed(line).empty() || trimmed(line)[0] == '#') continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            throw PlotFileError(
                lineNumbered(lineNumber, std::string(messages::plotfile::kNotKeyValue)));
        const std::string key = trimmed(line.substr(0, equals));
        const auto setter = setters().find(key);
        if (setter == setters().end())
            throw PlotFileError(
                lineNumbered(lineNumber, std::string(messages::plotfile::kUnknownKey) + key));
        if (!seen.insert(key).second)
            throw PlotFileError(
                lineNumbered(lineNumber, std::string(messages::plotfile::kRepeatedKey) + key));
        std::string value = line.substr(equals + 1);
        if (!value.empty() && value[0] == ' ') value.erase(0, 1);
        if (!setter->second(doc, value))
            throw PlotFileError(lineNumbered(
                lineNumber, std::string(messages::plotfile::kBadValue) + key + " = " + value));
    }
    throw PlotFileError(std::string(messages::plotfile::kTruncated));
}

std::string serializePlotFile(const PlotDocument& doc) {
    std::string text = std::string(kPlotFileMagic) + " " + std::to_string(kPlotFileVersion) + "\n";
    const auto put = [&text](const char* key, const std::string& value) {
        text += key;
        text += " = ";
        text += value;
        text += '\n';
    };
    put("from", doc.from);
    put("to", doc.to);
    put("samples", doc.samples);
    put("ymin", doc.ymin);
    put("ymax", doc.ymax);
    put("auto-range", doc.autoRange ? kYes : kNo);
    put("angle", doc.radian ? kRadian : kDegree);
    put("labels", std::to_string(doc.labelCount));
    put("size", std::to_string(doc.plotWidth) + "x" + std::to_string(doc.plotHeight));
    text += kFormulasLine;
    text += '\n';
    text += doc.formulas;
    return text;
}

PlotDocument readPlotFile(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        throw PlotFileError(std::string(messages::files::kIsAFolder) + path);
    std::ifstream file(path, std::ios::binary);
    if (!file) throw PlotFileError(std::string(messages::files::kCannotOpen) + path);
    // One byte past the cap tells an over-long file without reading all of it.
    std::string content(kPlotFileMaxBytes + 1, '\0');
    file.read(content.data(), static_cast<std::streamsize>(content.size()));
    if (file.bad()) throw PlotFileError(std::string(messages::files::kCannotRead) + path);
    content.resize(static_cast<std::size_t>(file.gcount()));
    return parsePlotFile(content);
}

}  // namespace zentorak
