// Plot files: what is written reads back to the same boxes and settings; hand-written and plain
// formula files; every malformed file is refused with its own message.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/plotfile.h"

namespace zentorak {
namespace {

// A count of zero gives an empty string. The limit tests use it to build inputs of an exact number
// of lines, such as 10001 copies of "x\n".
std::string repeated(const std::string& text, std::size_t times) {
    std::string all;
    for (std::size_t i = 0; i < times; ++i)
        all += text;
    return all;
}

// Apart from ymax, whose empty text is also the default, each value set here differs from the
// default document's. A field lost in writing or reading would come back as its default and break
// the equality check. The formulas are left for the caller to fill.
PlotDocument everyFieldChanged() {
    PlotDocument doc;
    doc.from = " -2.5e1 ";  // spaces inside a box are kept
    doc.to = "1E3";
    doc.samples = "  77";
    doc.ymin = "-1,5";  // not a number: the file keeps what was typed
    doc.ymax = "";
    doc.autoRange = false;
    doc.radian = true;
    doc.labelCount = -3;
    doc.plotWidth = 1234;
    doc.plotHeight = 7;
    return doc;
}

TEST(PlotFile, RoundTripKeepsEveryBoxAndSetting) {
    // Exactly at the limit, so the last formula text below must still be accepted; one byte more
    // is refused in MalformedFilesAreRefusedWithTheirReason.
    const std::string longLine(kPlotFileMaxLineBytes, 'x');
    // "sin(x)" and "sin(x)\n" are different documents, so the round trip may neither add nor drop
    // a final line end.
    const std::string formulaTexts[] = {
        "",
        "sin(x)",
        "sin(x)\n",
        "x\n\n\nx^2\n\n",                                      // blank lines, trailing ones too
        "árvíztűrő tükörfúrógép*x\nőŐűŰ\n",                    // accented letters
        "formulas:\nzentorak-plot 1\n# no comment\nfrom = 3",  // header-like lines stay formulas
        "  x  \t\n" + longLine,
    };
    for (const std::string& formulas : formulaTexts) {
        PlotDocument doc = everyFieldChanged();
        doc.formulas = formulas;
        // Only the first 60 bytes go into the failure message, because the last text holds a line
        // of maximum length.
        EXPECT_EQ(parsePlotFile(serializePlotFile(doc)), doc) << formulas.substr(0, 60);
    }
    EXPECT_EQ(parsePlotFile(serializePlotFile(PlotDocument{})), PlotDocument{});
}

// Pins the written form byte for byte: key order, spacing, empty boxes still written with their
// key, and "formulas:" as the last line. Changing a default or the layout has to be matched here.
TEST(PlotFile, DefaultDocumentIsTheStartingMainWindow) {
    const std::string text = serializePlotFile(PlotDocument{});
    EXPECT_EQ(text,
              "zentorak-plot 1\nfrom = -100\nto = +100\nsamples = 10000\nymin = \nymax = \n"
              "auto-range = yes\nangle = degree\nlabels = 10\nsize = 800x600\nformulas:\n");
}

TEST(PlotFile, HandWrittenFiles) {
    // Comments, blank lines, missing keys (defaults), CRLF, no space around "=".
    const PlotDocument doc = parsePlotFile(
        "zentorak-plot 1\r\n# my plot\r\n\r\nto=50\r\nangle = radian\r\n  size = 640x480  \r\n"
        "formulas:\r\nsin(x)\r\ncos(x)\r\n");
    // Starts from the defaults, so the keys the file leaves out, such as from and samples, must
    // come back with their default values.
    PlotDocument expected;
    expected.to = "50";
    expected.radian = true;
    // The size line has spaces before the key and after the value, and neither may matter. The
    // text boxes differ: everyFieldChanged expects their spaces to survive.
    expected.plotWidth = 640;
    expected.plotHeight = 480;
    expected.formulas = "sin(x)\ncos(x)\n";
    EXPECT_EQ(doc, expected);

    // A header with no keys gives the plain default document with formulasOnly unset. The first
    // text also ends right after "formulas:", without a line end.
    PlotDocument empty;
    EXPECT_EQ(parsePlotFile("zentorak-plot 1\nformulas:"), empty);
    EXPECT_EQ(parsePlotFile("\xEF\xBB\xBFzentorak-plot 1\nformulas:\n"), empty);  // BOM
}

// Without the header word the whole content is formulas, and formulasOnly marks that the other
// fields are defaults and were not read. The word must match whole: "zentorak-plotter" is a
// formula, while a bare "zentorak-plot" counts as a plot file with an empty version and is refused
// in the next test.
TEST(PlotFile, PlainFormulaFileFillsOnlyTheFormulaBox) {
    struct Case {
        std::string content;
        std::string formulas;
    };
    const Case cases[] = {
        {"sin(x)\nx^2\n", "sin(x)\nx^2\n"},
        {"x\r\n\r\nx+1", "x\n\nx+1"},
        {"", ""},
        {"zentorak-plotter\n", "zentorak-plotter\n"},  // not the magic word
    };
    for (const Case& c : cases) {
        PlotDocument expected;
        expected.formulas = c.formulas;
        expected.formulasOnly = true;
        EXPECT_EQ(parsePlotFile(c.content), expected) << c.content;
    }
}

TEST(PlotFile, MalformedFilesAreRefusedWithTheirReason) {
    struct Case {
        std::string content;
        std::string message;
    };
    const Case cases[] = {
        {std::string("sin(x)\0x", 8), "A fájl nem szöveg: bináris adatot tartalmaz"},
        {"x\xC3(\n", "A fájl nem érvényes UTF-8 szöveg"},
        {"x\xC0\xAF", "A fájl nem érvényes UTF-8 szöveg"},      // overlong '/'
        {"x\xED\xA0\x80", "A fájl nem érvényes UTF-8 szöveg"},  // a surrogate
        {"x\xE2\x82", "A fájl nem érvényes UTF-8 szöveg"},      // cut short
        {"zentorak-plot 2\nformulas:\n",
         "A rajzfájl változata ismeretlen: \"2\" (ez a program az 1. változatot olvassa)"},
        {"zentorak-plot\nformulas:\n",
         "A rajzfájl változata ismeretlen: \"\" (ez a program az 1. változatot olvassa)"},
        {"zentorak-plot 1\nfrom = 1\nto = 2\n", "A rajzfájl csonka: hiányzik a \"formulas:\" sor"},
        {"zentorak-plot 1", "A rajzfájl csonka: hiányzik a \"formulas:\" sor"},
        {"zentorak-plot 1\nfrom -1\nformulas:\n",
         "A rajzfájl 2. sora hibás: \"kulcs = érték\" kell"},
        {"zentorak-plot 1\n\nsamles = 5\nformulas:\n",
         "A rajzfájl 3. sora ismeretlen kulcsot ad meg: samles"},
        {"zentorak-plot 1\nto = 1\nto = 2\nformulas:\n",
         "A rajzfájl 3. sora ismét megadja ezt a kulcsot: to"},
        {"zentorak-plot 1\nauto-range = igen\nformulas:\n",
         "A rajzfájl 2. sora hibás értéket ad meg: auto-range = igen"},
        {"zentorak-plot 1\nangle = grad\nformulas:\n",
         "A rajzfájl 2. sora hibás értéket ad meg: angle = grad"},
        {"zentorak-plot 1\nlabels = 1.5\nformulas:\n",
         "A rajzfájl 2. sora hibás értéket ad meg: labels = 1.5"},
        {"zentorak-plot 1\nlabels = 2147483648\nformulas:\n",
         "A rajzfájl 2. sora hibás értéket ad meg: labels = 2147483648"},
        {"zentorak-plot 1\nsize = 800\nformulas:\n",
         "A rajzfájl 2. sora hibás értéket ad meg: size = 800"},
        {"zentorak-plot 1\nsize = 800x600x2\nformulas:\n",
         "A rajzfájl 2. sora hibás értéket ad meg: size = 800x600x2"},
        {std::string(kPlotFileMaxBytes + 1, 'x'), "A fájl túl nagy: legfeljebb 16 MiB lehet"},
        // One sign, then digits; sizes within the command line's limits.
        {"zentorak-plot 1\nlabels = +-3\nformulas:\n",
         "A rajzfájl 2. sora hibás értéket ad meg: labels = +-3"},
        {"zentorak-plot 1\nsize = 2147483647x2\nformulas:\n",
         "A rajzfájl 2. sora hibás értéket ad meg: size = 2147483647x2"},
        {"zentorak-plot 1\nsize = 100001x5\nformulas:\n",
         "A rajzfájl 2. sora hibás értéket ad meg: size = 100001x5"},
        {"zentorak-plot 1\nsize = 5x0\nformulas:\n",
         "A rajzfájl 2. sora hibás értéket ad meg: size = 5x0"},
        // Quoted text is cut at 60 characters.
        {"zentorak-plot 1\n" + std::string(1000, 'k') + " = 1\nformulas:\n",
         "A rajzfájl 2. sora ismeretlen kulcsot ad meg: " + std::string(60, 'k') + "…"},
        {"zentorak-plot 1\nangle = " + std::string(1000, 'r') + "\nformulas:\n",
         "A rajzfájl 2. sora hibás értéket ad meg: angle = " + std::string(60, 'r') + "…"},
        {"zentorak-plot " + std::string(100, '9') + "\nformulas:\n",
         "A rajzfájl változata ismeretlen: \"" + std::string(60, '9') +
             "…\" (ez a program az 1. változatot olvassa)"},
        // The limits of lines and their length, in plot files and plain formula files.
        {"zentorak-plot 1\nfrom = " + std::string(kPlotFileMaxLineBytes + 1, '1') + "\nformulas:\n",
         "A rajzfájl 2. sora túl hosszú: legfeljebb 32767 bájt lehet"},
        {"zentorak-plot 1\nformulas:\nx\n" + std::string(kPlotFileMaxLineBytes + 1, 'x'),
         "A 2. képletsor túl hosszú: legfeljebb 32767 bájt lehet"},
        {std::string(kPlotFileMaxLineBytes + 1, 'x') + "\r\n",
         "A 1. képletsor túl hosszú: legfeljebb 32767 bájt lehet"},
        {repeated("x\n", kPlotFileMaxFormulaLines + 1),
         "Túl sok képletsor: 10001, legfeljebb 10000 lehet"},
        {"zentorak-plot 1\nformulas:\n" + repeated("\n", kPlotFileMaxFormulaLines) + "x",
         "Túl sok képletsor: 10001, legfeljebb 10000 lehet"},
    };
    for (const Case& c : cases) {
        try {
            // The result is dropped: reaching the next line at all means the content was accepted.
            // ADD_FAILURE does not leave the loop, so the remaining cases still run.
            parsePlotFile(c.content);
            ADD_FAILURE() << "accepted: " << c.content.substr(0, 60);
        } catch (const PlotFileError& e) {
            // The message is compared in full, so any rewording in the parser must be repeated in
            // the table.
            EXPECT_EQ(e.what(), c.message) << c.content.substr(0, 60);
        }
    }
}

// The limits themselves are allowed.
TEST(PlotFile, FilesAtTheLimitsAreRead) {
    const PlotDocument many = parsePlotFile(repeated("x\r\n", kPlotFileMaxFormulaLines));
    EXPECT_EQ(many.formulas, repeated("x\n", kPlotFileMaxFormulaLines));
    const std::string longest(kPlotFileMaxLineBytes, '1');
    // With "from =" in front, the whole line is longer than 32767 bytes, so the limit applies to
    // the value and not to the line with its key.
    EXPECT_EQ(parsePlotFile("zentorak-plot 1\nfrom =" + longest + "\nformulas:\n").from, longest);
    // Both numbers sit on their bounds: 100001 and 0 are refused above.
    EXPECT_EQ(parsePlotFile("zentorak-plot 1\nsize = 100000x1\nformulas:\n").plotWidth, 100000);
}

// Every "\r" before a line end belongs to the line break, so a value never ends in one, and what
// is read, written and read again is the same document, written the same way.
TEST(PlotFile, CarriageReturnsRoundTrip) {
    struct Case {
        std::string content;
        std::string from;
        std::string formulas;
    };
    // In the third case the "\r" after the 5 is followed by a space, not by the line end, so the
    // box keeps "\r5\r ". Its formulas "\r\n\r" become "\n\r": the first "\r" belongs to a line
    // break, the last has no "\n" after it. The fourth case has no header, so from is the default
    // "-100".
    const Case cases[] = {
        {"zentorak-plot 1\nfrom = 5\r\r\nformulas:\r\r\r\nx\r\r\n", "5", "x\n"},
        {"zentorak-plot 1\nfrom = 5\r\nformulas:\nx\ry\r", "5", "x\ry\r"},  // lone ones stay
        {"zentorak-plot 1\nfrom = \r5\r \nformulas:\n\r\n\r", "\r5\r ", "\n\r"},
        {"x\r\r\ny\r", "-100", "x\ny\r"},
    };
    for (const Case& c : cases) {
        const PlotDocument read = parsePlotFile(c.content);
        EXPECT_EQ(read.from, c.from);
        EXPECT_EQ(read.formulas, c.formulas);
        const std::string written = serializePlotFile(read);
        PlotDocument again = parsePlotFile(written);
        // The written text has a header, so reading it gives formulasOnly as false even when the
        // first content was a plain formula file. Without this copy the last case would fail on
        // that flag alone.
        again.formulasOnly = read.formulasOnly;
        EXPECT_EQ(again, read);
        EXPECT_EQ(serializePlotFile(again), written);
    }
}

TEST(PlotFile, IntegersAreOneSignThenDigits) {
    struct Case {
        const char* text;
        bool valid;
        std::int32_t value;
    };
    // Both ends of the 32-bit range are valid, and one past the top is refused rather than
    // wrapped. Leading zeros stay decimal, so "007" is 7. Spaces are refused here, so a caller
    // must strip them first.
    const Case cases[] = {
        {"0", true, 0},
        {"+7", true, 7},
        {"-7", true, -7},
        {"007", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"+-3", false, 0},
        {"-+3", false, 0},
        {"--3", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"1e3", false, 0},
        {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        std::int32_t value = 0;
        EXPECT_EQ(parseInteger(c.text, value), c.valid) << c.text;
        // The value in the table means something only for accepted texts; for refused ones it is a
        // filler.
        if (c.valid) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(PlotFile, ParseSizeTakesTwoIntegers) {
    std::int32_t w = 1;
    std::int32_t h = 2;
    // Signs are allowed in both halves and no range is applied: -5 passes here, while a plot file
    // with size 5x0 is refused.
    EXPECT_TRUE(parseSize("-5x+7", w, h));
    EXPECT_EQ(w, -5);
    EXPECT_EQ(h, 7);
    // Each half must pass as an integer by itself, and only a lower-case "x" separates them.
    for (const char* bad : {"x", "5x", "x5", " 5x5", "5 x 5", "5X5", "5x5 ", "axb"})
        EXPECT_FALSE(parseSize(bad, w, h)) << bad;
    // "5x" has a good first half, so the outputs may be set only after both halves are accepted;
    // otherwise w would now be 5.
    EXPECT_EQ(w, -5);  // untouched by a refused text
}

TEST(PlotFile, ReadingFiles) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zentorak_plotfile";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "a.zplot";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(file, std::ios::binary) << "zentorak-plot 1\nsamples = 5\nformulas:\nx\n";
    EXPECT_EQ(readPlotFile(file.string()).samples, "5");

    // Opening for output again truncates the file, so only the oversized content remains.
    std::ofstream(file, std::ios::binary) << std::string(kPlotFileMaxBytes + 10, 'x');
    EXPECT_THROW(readPlotFile(file.string()), PlotFileError);
    EXPECT_THROW(readPlotFile((dir / "missing").string()), PlotFileError);
    try {
        readPlotFile(dir.string());
        ADD_FAILURE() << "a folder was read";
    } catch (const PlotFileError& e) {
        EXPECT_EQ(e.what(), "Ez egy mappa, nem fájl: " + dir.string());
    }
    // A FIFO with no writer would block the open for ever; a device is no plot file either.
    const std::filesystem::path fifo = dir / "fifo.zplot";
    // An assertion that ends the test, since the loop below needs the FIFO to exist.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // /dev/zero never reaches an end of file, so it has to be refused by its kind and not by
    // reading up to the size limit.
    for (const std::string& special : {fifo.string(), std::string("/dev/zero")}) {
        try {
            readPlotFile(special);
            ADD_FAILURE() << "read " << special;
        } catch (const PlotFileError& e) {
            EXPECT_EQ(e.what(), "Nem közönséges fájl, nem olvasom: " + special);
        }
    }
    // Removes the FIFO too: mkfifo fails when the name already exists, so a leftover would stop
    // the next run.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zentorak
