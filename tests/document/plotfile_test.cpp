// Plot files: what is written reads back to the same boxes and settings; hand-written and plain
// formula files; every malformed file is refused with its own message.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/plotfile.h"

namespace zentorak {
namespace {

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
    doc.plotHeight = -7;
    return doc;
}

TEST(PlotFile, RoundTripKeepsEveryBoxAndSetting) {
    const std::string longLine(100000, 'x');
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
        EXPECT_EQ(parsePlotFile(serializePlotFile(doc)), doc) << formulas.substr(0, 60);
    }
    EXPECT_EQ(parsePlotFile(serializePlotFile(PlotDocument{})), PlotDocument{});
}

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
    PlotDocument expected;
    expected.to = "50";
    expected.radian = true;
    expected.plotWidth = 640;
    expected.plotHeight = 480;
    expected.formulas = "sin(x)\ncos(x)\n";
    EXPECT_EQ(doc, expected);

    PlotDocument empty;
    EXPECT_EQ(parsePlotFile("zentorak-plot 1\nformulas:"), empty);
    EXPECT_EQ(parsePlotFile("\xEF\xBB\xBFzentorak-plot 1\nformulas:\n"), empty);  // BOM
}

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
    };
    for (const Case& c : cases) {
        try {
            parsePlotFile(c.content);
            ADD_FAILURE() << "accepted: " << c.content.substr(0, 60);
        } catch (const PlotFileError& e) {
            EXPECT_EQ(e.what(), c.message) << c.content.substr(0, 60);
        }
    }
}

TEST(PlotFile, ParseSizeTakesTwoIntegers) {
    std::int32_t w = 1;
    std::int32_t h = 2;
    EXPECT_TRUE(parseSize("-5x+7", w, h));
    EXPECT_EQ(w, -5);
    EXPECT_EQ(h, 7);
    for (const char* bad : {"x", "5x", "x5", " 5x5", "5 x 5", "5X5", "5x5 ", "axb"})
        EXPECT_FALSE(parseSize(bad, w, h)) << bad;
    EXPECT_EQ(w, -5);  // untouched by a refused text
}

TEST(PlotFile, ReadingFiles) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zentorak_plotfile";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "a.zplot";
    std::ofstream(file, std::ios::binary) << "zentorak-plot 1\nsamples = 5\nformulas:\nx\n";
    EXPECT_EQ(readPlotFile(file.string()).samples, "5");

    std::ofstream(file, std::ios::binary) << std::string(kPlotFileMaxBytes + 10, 'x');
    EXPECT_THROW(readPlotFile(file.string()), PlotFileError);
    EXPECT_THROW(readPlotFile((dir / "missing").string()), PlotFileError);
    try {
        readPlotFile(dir.string());
        ADD_FAILURE() << "a folder was read";
    } catch (const PlotFileError& e) {
        EXPECT_EQ(e.what(), "Ez egy mappa, nem fájl: " + dir.string());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zentorak
