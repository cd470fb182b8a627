#pragma once
// Plot files: every box and choice of the main window and the plot settings, as a small
// versioned text that a person can also write by hand.
//
//     zentorak-plot 1
//     # comment
//     from = -100
//     to = +100
//     samples = 10000
//     ymin =
//     ymax =
//     auto-range = yes
//     angle = degree
//     labels = 10
//     size = 800x600
//     formulas:
//     sin(x)
//     x^2
//
// A value is the text after "=" with one space after the "=" dropped, kept exactly otherwise.
// Every key is optional (a missing one keeps its default) and may stand once; an unknown key is
// an error, so that a mistyped key never goes unnoticed. Everything after the "formulas:" line
// is the formula box's text, byte for byte. A file whose first line is not the magic line is a
// plain formula file: its whole text is the formula box's text. A line ends at "\n", and any "\r"
// right before it belongs to the line break ("\r\n", "\r\r\n"); a lone "\r" is an ordinary
// character. No value or formula line may be longer than kPlotFileMaxLineBytes, nor the formulas
// more than kPlotFileMaxFormulaLines lines: no plot needs more, and beyond them the time and
// memory of a run only grow. A quoted piece of the file in a message is shortened to about 60
// characters.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "document/plotdefaults.h"
#include "runtime/errors.h"

namespace zentorak {

// The main window's boxes and choices and the plot settings; defaults as the program starts.
struct PlotDocument {
    std::string from = plotdefaults::kFrom;
    std::string to = plotdefaults::kTo;
    std::string samples = plotdefaults::kSamples;
    std::string ymin;
    std::string ymax;
    bool autoRange = plotdefaults::kAutoRange;
    bool radian = plotdefaults::kRadian;
    std::int32_t labelCount = plotdefaults::kLabelCount;
    std::int32_t plotWidth = plotdefaults::kPlotWidth;
    std::int32_t plotHeight = plotdefaults::kPlotHeight;
    std::string formulas;  // the formula box's text
    // A plain formula file holds the formulas only; the rest above are the defaults.
    bool formulasOnly = false;

    bool operator==(const PlotDocument&) const = default;
};

// A file that is not a plot file this program can read; what() is a Hungarian message.
class PlotFileError : public FileError {
  public:
    explicit PlotFileError(std::string message) : FileError(std::move(message)) {}
};

inline constexpr const char* kPlotFileMagic = "zentorak-plot";
inline constexpr int kPlotFileVersion = 1;
// Longer files are refused before they are read: no formula box needs more.
inline constexpr std::size_t kPlotFileMaxBytes = 16u << 20;
// The longest value or formula line: what the window's boxes can hold.
inline constexpr std::size_t kPlotFileMaxLineBytes = 32767;
inline constexpr std::size_t kPlotFileMaxFormulaLines = 10000;
// The room that the lines before the formulas can take when written, so that formulas of at
// most kPlotFileMaxFormulaBytes always fit a file that can be read again.
inline constexpr std::size_t kPlotFileMaxHeaderBytes = 5 * (kPlotFileMaxLineBytes + 16) + 256;
inline constexpr std::size_t kPlotFileMaxFormulaBytes = kPlotFileMaxBytes - kPlotFileMaxHeaderBytes;
// The plot's sides in pixels, here and on the command line: beyond it a size is surely a typing
// error rather than a wish.
inline constexpr std::int32_t kLargestPlotSide = 100000;

// Parses a plot file or a plain formula file. Raises PlotFileError for binary content (NUL
// bytes, invalid UTF-8), an unknown version, a missing "formulas:" line, a malformed line, an
// unknown or repeated key, a bad value (a size outside isPlotSize), a line or formula count over
// its limit, or more than kPlotFileMaxBytes.
PlotDocument parsePlotFile(const std::string& content);

// Raises PlotFileError when formulas (a formula box's text) has a line longer than
// kPlotFileMaxLineBytes, more than kPlotFileMaxFormulaLines lines or more than
// kPlotFileMaxFormulaBytes bytes.
void requireFormulaLimits(const std::string& formulas);

// The plot file text of doc ("\n" line breaks); parsePlotFile gives doc back (formulasOnly false).
std::string serializePlotFile(const PlotDocument& doc);

// Reads and parses the file at path (bytes as the system takes them). Raises PlotFileError when
// it cannot be read or is not a regular file; a FIFO or a device is refused without waiting.
PlotDocument readPlotFile(const std::string& path);

// One optional "+" or "-", then decimal digits that fit 32 bits, nothing else; false otherwise.
bool parseInteger(const std::string& text, std::int32_t& value);

// Both sides from 1 to kLargestPlotSide.
bool isPlotSize(std::int32_t width, std::int32_t height);

// "800x600" to width and height: two 32-bit signed integers, "x" between them, nothing else.
// Returns false for any other text.
bool parseSize(const std::string& text, std::int32_t& width, std::int32_t& height);

}  // namespace zentorak
