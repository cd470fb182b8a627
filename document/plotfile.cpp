/*
 * Turns plot file text into a PlotDocument and back. Reading goes through readPlotFile to
 * parsePlotFile, which first checks the raw bytes, then evens out line breaks, then looks at the
 * first line: without the magic word the whole text becomes formulas, otherwise each "key = value"
 * line is handed to its entry in a setter table until "formulas:" takes the rest. Every refusal is
 * thrown as PlotFileError, so a caller gets a complete document or none. serializePlotFile writes
 * the same layout, and the two must change together.
 */
#include "document/plotfile.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <set>

#include "runtime/errorplace.h"
#include "runtime/messages.h"
#include "runtime/systemfiles.h"
#include "runtime/utf8.h"

namespace zentorak {

namespace {

// The parser and serializePlotFile share these words, so changing one also changes which existing
// files can be read.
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
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceAt(text, at);
        // Zero means no well-formed sequence starts here; going on with it would also leave the
        // loop standing still.
        if (length == 0) return false;
        at += length;
    }
    return true;
}

void requireText(const std::string& content) {
    // The size comes first, so that the two scans below run over a bounded text. The shift turns
    // bytes into the whole mebibytes shown in the message: 16u << 20 gives 16.
    if (content.size() > kPlotFileMaxBytes)
        throw PlotFileError(messages::withText(messages::plotfile::kTooLarge,
                                               std::to_string(kPlotFileMaxBytes >> 20)));
    // NUL is itself valid UTF-8, so the check after this one would let it through.
    if (content.find('\0') != std::string::npos)
        throw PlotFileError(std::string(messages::plotfile::kBinary));
    if (!isUtf8(content)) throw PlotFileError(std::string(messages::plotfile::kNotUtf8));
}

// Drops a byte order mark that some editors put first, and ends every line at "\n": the "\r"s
// right before a "\n" belong to the line break ("\r\n", or "\r\r\n" from an editor that added
// one more), so that no line or value ends in "\r". A lone "\r" is an ordinary character.
std::string withUnixLineBreaks(const std::string& content) {
    static const std::string kByteOrderMark = "\xEF\xBB\xBF";
    const std::size_t from = content.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
    std::string text;
    text.reserve(content.size());
    for (std::size_t i = from; i < content.size();) {
        if (content[i] != '\r') {
            text += content[i++];
            continue;
        }
        // Looks past the whole run of "\r" before deciding. In "a\r\r\nb" the run ends at the "\n"
        // and is dropped, giving "a\nb"; in "a\rb", or with the run at the very end of the
        // content, it is copied. The "\n" itself is added by the next round.
        const std::size_t runEnd = std::min(content.find_first_not_of('\r', i), content.size());
        if (runEnd == content.size() || content[runEnd] != '\n')
            text.append(content, i, runEnd - i);
        i = runEnd;
    }
    return text;
}

// A piece of the file quoted in a message, never longer than about a line of the box.
std::string quoted(const std::string& text) {
    return shortenedLine(text);
}

}  // namespace

void requireFormulaLimits(const std::string& formulas) {
    if (formulas.size() > kPlotFileMaxFormulaBytes)
        throw PlotFileError("A képletek túl hosszúak: legfeljebb " +
                            std::to_string(kPlotFileMaxFormulaBytes) + " bájt lehet");
    std::size_t lines = 0;
    // A line counts only if something starts there: "" has 0 lines, "a" and "a\n" both have 1, and
    // "a\n\nb" has 3. The last line may lack its "\n", hence the min with the size, after which
    // start passes the end and the loop stops.
    for (std::size_t start = 0; start < formulas.size(); ++lines) {
        const std::size_t end = std::min(formulas.find('\n', start), formulas.size());
        if (end - start > kPlotFileMaxLineBytes)
            throw PlotFileError("A " + std::to_string(lines + 1) +
                                ". képletsor túl hosszú: legfeljebb " +
                                std::to_string(kPlotFileMaxLineBytes) + " bájt lehet");
        start = end + 1;
    }
    if (lines > kPlotFileMaxFormulaLines)
        throw PlotFileError("Túl sok képletsor: " + std::to_string(lines) + ", legfeljebb " +
                            std::to_string(kPlotFileMaxFormulaLines) + " lehet");
}

namespace {}  // namespace

bool parseInteger(const std::string& text, std::int32_t& value) {
    // One optional sign, then digits: from_chars alone would also take "+-3" after a "+".
    const std::size_t digits = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    // An empty text or a lone sign ends here, which also makes text[0] below a real character.
    if (digits == text.size() || text.find_first_not_of("0123456789", digits) != std::string::npos)
        return false;
    // from_chars takes a leading "-" but no "+", so only the plus is skipped. A number beyond 32
    // bits, such as 2147483648, comes back as an error and leaves value unchanged.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last;
}

bool isPlotSize(std::int32_t width, std::int32_t height) {
    return width >= 1 && height >= 1 && width <= kLargestPlotSide && height <= kLargestPlotSide;
}

namespace {

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// One "key = value" line's value setter: false when the value is not one the key takes.
using Setter = std::function<bool(PlotDocument&, const std::string&)>;

// Maps each key to the code that stores its value. The text boxes are kept as written, unparsed,
// while the other keys are trimmed and checked. A setter may already have changed the document
// when it returns false, so the caller must then discard it, as parsePlotFile does by throwing. A
// new key also needs its line in serializePlotFile.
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
             std::int32_t width = 0;
             std::int32_t height = 0;
             // parseSize accepts signs and zero, so "-5x10" gets as far as isPlotSize and is
             // refused there.
             if (!parseSize(trimmed(v), width, height) || !isPlotSize(width, height)) return false;
             d.plotWidth = width;
             d.plotHeight = height;
             return true;
         }},
    };
    return table;
}

void requireVersion(const std::string& firstLine) {
    // Relies on isMagicLine having accepted the line, so the cut is within its length. The
    // comparison is of text: extra blanks around the number pass, but "01" does not equal "1", and
    // a missing version is an empty text that fails too.
    const std::string version = trimmed(firstLine.substr(std::string(kPlotFileMagic).size()));
    if (version != std::to_string(kPlotFileVersion))
        throw PlotFileError(
            messages::plotfile::unknownVersion(quoted(version), std::to_string(kPlotFileVersion)));
}

bool isMagicLine(const std::string& line) {
    const std::string magic = kPlotFileMagic;
    // The word must end or be followed by a space, so a first line such as "zentorak-plotter"
    // belongs to a plain formula file.
    return line.compare(0, magic.size(), magic) == 0 &&
           (line.size() == magic.size() || line[magic.size()] == ' ');
}

}  // namespace

bool parseSize(const std::string& text, std::int32_t& width, std::int32_t& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    // Parsed into locals so that the caller's width and height stay untouched when either half
    // fails. The split is at the first "x", so "800x600x1" fails on its second half, "600x1".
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
    // With no line break at all lineEnd is npos, and substr then takes the whole text as the first
    // line.
    if (!isMagicLine(text.substr(0, lineEnd))) {
        requireFormulaLimits(text);
        doc.formulas = text;
        doc.formulasOnly = true;
        return doc;
    }
    requireVersion(text.substr(0, lineEnd));

    std::set<std::string> seen;
    std::size_t lineNumber = 1;
    // A file holding just the magic line never enters the loop and ends at the truncation error,
    // as does one whose lines run out before "formulas:".
    while (lineEnd != std::string::npos) {
        const std::size_t start = lineEnd + 1;
        lineEnd = text.find('\n', start);
        const std::string line = text.substr(start, lineEnd - start);
        ++lineNumber;
        if (trimmed(line) == kFormulasLine) {
            // Without the test, npos + 1 would wrap to 0 and the whole file would become the
            // formulas.
            doc.formulas = lineEnd == std::string::npos ? "" : text.substr(lineEnd + 1);
            requireFormulaLimits(doc.formulas);
            return doc;
        }
        if (trimmed(line).empty() || trimmed(line)[0] == '#') continue;
        // The first "=" splits the line, so a value may contain further ones.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            throw PlotFileError(
                lineNumbered(lineNumber, std::string(messages::plotfile::kNotKeyValue)));
        const std::string key = trimmed(line.substr(0, equals));
        const auto setter = setters().find(key);
        if (setter == setters().end())
            throw PlotFileError(lineNumbered(
                lineNumber, std::string(messages::plotfile::kUnknownKey) + quoted(key)));
        if (!seen.insert(key).second)
            throw PlotFileError(lineNumbered(
                lineNumber, std::string(messages::plotfile::kRepeatedKey) + quoted(key)));
        std::string value = line.substr(equals + 1);
        // Drops just the one space that serializePlotFile writes: "from =  5" gives " 5", and
        // "from=5" gives "5".
        if (!value.empty() && value[0] == ' ') value.erase(0, 1);
        if (value.size() > kPlotFileMaxLineBytes)
            throw PlotFileError(lineNumbered(
                lineNumber,
                "túl hosszú: legfeljebb " + std::to_string(kPlotFileMaxLineBytes) + " bájt lehet"));
        if (!setter->second(doc, value))
            throw PlotFileError(lineNumbered(
                lineNumber,
                std::string(messages::plotfile::kBadValue) + key + " = " + quoted(value)));
    }
    throw PlotFileError(std::string(messages::plotfile::kTruncated));
}

std::string serializePlotFile(const PlotDocument& doc) {
    std::string text = std::string(kPlotFileMagic) + " " + std::to_string(kPlotFileVersion) + "\n";
    // Writes the space after "=" even for an empty value; the parser removes exactly that one, so
    // a value with its own leading space comes back whole.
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
    // Must come last, since the parser takes everything after this line as formulas, even text
    // that looks like a key.
    text += kFormulasLine;
    text += '\n';
    text += doc.formulas;
    return text;
}

PlotDocument readPlotFile(const std::string& path) {
    namespace text = messages::files;
    const OpenedFile opened = openRegularFile(path);
    if (opened.refusal == OpenRefusal::Folder)
        throw PlotFileError(std::string(text::kFolder) + path);
    if (opened.refusal == OpenRefusal::NotRegular)
        throw PlotFileError(std::string(text::kNotRegularForReading) + path);
    if (opened.descriptor < 0) throw PlotFileError(std::string(text::kCannotOpen) + path);
    std::string content;
    // One byte more than the limit is enough for parsePlotFile to tell an oversized file from one
    // exactly at the limit, without reading the rest. The descriptor is closed before the result
    // is looked at, so a failed read does not leak it.
    const bool read = readAtMost(opened.descriptor, kPlotFileMaxBytes + 1, content);
    ::close(opened.descriptor);
    if (!read) throw PlotFileError(std::string(text::kCannotRead) + path);
    return parsePlotFile(content);
}

}  // namespace zentorak
