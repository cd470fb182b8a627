// Fuzz target for plot files: arbitrary bytes as a file's content, read in memory. A file that
// is read must write and read back to the same document, and writing that again must give the
// same text. Only PlotFileError may come out of a file that is refused. The integer grammar of
// "labels" and "size" (one optional sign, then digits that fit 32 bits) is checked against a
// plain reading of its own.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "document/plotfile.h"

namespace {

using namespace zentorak;

[[noreturn]] void fail(const char* what, const std::string& content) {
    std::fprintf(stderr, "%s\ncontent (%zu bytes): ", what, content.size());
    for (const char c : content) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\')
            std::fputc(byte, stderr);
        else
            std::fprintf(stderr, "\\x%02X", byte);
    }
    std::fputc('\n', stderr);
    std::abort();
}

// The reference reading: a sign or none, then at least one digit and nothing else, the value
// within 32 bits.
std::optional<std::int32_t> referenceInteger(const std::string& text) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    if (at == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') return std::nullopt;
        value = value * 10 + (text[at] - '0');
        if (value > std::int64_t{INT32_MAX} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

void checkInteger(const std::string& text, const std::string& content) {
    std::int32_t value = 0;
    const bool parsed = parseInteger(text, value);
    const std::optional<std::int32_t> expected = referenceInteger(text);
    if (parsed != expected.has_value() || (parsed && value != *expected))
        fail("parseInteger differs from the reference reading", content);
}

void checkRoundTrip(const std::string& content) {
    PlotDocument doc;
    try {
        doc = parsePlotFile(content);
    } catch (const PlotFileError&) {
        return;
    }
    const std::string written = serializePlotFile(doc);
    PlotDocument again;
    try {
        again = parsePlotFile(written);
    } catch (const PlotFileError& e) {
        fail((std::string("a written file is refused: ") + e.what()).c_str(), content);
    }
    doc.formulasOnly = false;  // a plain formula file is written as a plot file
    if (!(again == doc)) fail("read, written and read again is another document", content);
    if (serializePlotFile(again) != written) fail("written twice gives another text", content);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string content(reinterpret_cast<const char*>(data), size);
    checkRoundTrip(content);
    // The first line, and the part of it after an "=", as integers.
    const std::string firstLine = content.substr(0, content.find('\n'));
    checkInteger(firstLine, content);
    if (const std::size_t equals = firstLine.find('='); equals != std::string::npos)
        checkInteger(firstLine.substr(equals + 1), content);
    return 0;
}
