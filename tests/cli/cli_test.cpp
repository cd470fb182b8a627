// The command line through the real program, with no display: good runs with every option,
// usage errors (exit 2), errors of the plot and of files (exit 1, the error box's message on
// standard error), outputs that cannot be written (no file under the name), and CSV values that
// read back to the very doubles the sampling run computed.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fakeform.h"
#include "sampling/samplerun.h"
#include "ui/cli/headless.h"

namespace zentorak {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string err;
};

std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string contentOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A folder of the test's own, current while the program runs in it.
class CommandLine : public ::testing::Test {
  protected:
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("zentorak_cli_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the program with DISPLAY unset, the environment assignment (NAME=value) if any, and
    // standard error in a file.
    Outcome run(const std::vector<std::string>& args, const std::string& assignment = "") const {
        std::string command = "cd " + shellQuoted(dir.string()) + " && env -u DISPLAY -u " +
                              "QT_QPA_PLATFORM " +
                              (assignment.empty() ? "" : shellQuoted(assignment) + " ") +
                              shellQuoted(ZENTORAK_PROGRAM);
        for (const std::string& a : args) {
            command += ' ';
            command += shellQuoted(a);
        }
        command += " 2>stderr.txt >/dev/null";
        const int raw = std::system(command.c_str());
        Outcome result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.err = contentOf(dir / "stderr.txt");
        fs::remove(dir / "stderr.txt");
        return result;
    }
    void write(const std::string& name, const std::string& content) const {
        std::ofstream(dir / name, std::ios::binary) << content;
    }
    QImage picture(const std::string& name) const {
        // From the bytes: a name that is not UTF-8 would not survive a QString.
        return QImage::fromData(QByteArray::fromStdString(contentOf(dir / name)));
    }
};

TEST_F(CommandLine, GoodRunsWriteThePictureAtItsSize) {
    struct Case {
        std::vector<std::string> args;
        std::string out;
        QSize size;
    };
    write("plot.zplot", "zentorak-plot 1\nsize = 300x200\nlabels = 4\nformulas:\nx\nx^2\n");
    write("two.txt", "sin(x)\ncos(x)\n");
    const Case cases[] = {
        {{"-e", "sin(x)", "-o", "a.png"}, "a.png", {800, 600}},
        {{"--formula", "x", "--formula", "-x", "--output", "b.bmp"}, "b.bmp", {800, 600}},
        {{"-e", "x", "-o", "c.jpg"}, "c.jpg", {800, 600}},
        {{"-e", "x", "-o", "C.JPEG"}, "C.JPEG", {800, 600}},
        {{"--from", "-5", "--to", "5", "--samples", "100", "--radian", "--ymin", "-2", "--ymax",
          "2", "--size", "320x240", "--labels", "4", "-e", "sin(x)", "-o", "d.png"},
         "d.png",
         {320, 240}},
        {{"--degree", "-e", "sin(x)", "-o", "e.png"}, "e.png", {800, 600}},
        {{"plot.zplot", "-o", "f.png"}, "f.png", {300, 200}},
        {{"plot.zplot", "--size", "200x100", "-o", "g.png"}, "g.png", {200, 100}},
        {{"two.txt", "-o", "h.png"}, "h.png", {800, 600}},
        {{"-o", "i.png", "plot.zplot"}, "i.png", {300, 200}},
        {{"-e", "tg(x)", "--connect", "--grid", "--readable-axes", "-o", "j.png"},
         "j.png",
         {800, 600}},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 0) << c.out << ": " << r.err;
        EXPECT_EQ(r.err, "") << c.out;
        EXPECT_EQ(picture(c.out).size(), c.size) << c.out;
    }
}

// A large run spread over four threads draws the same picture as on one thread, and a line that
// fails in the middle of its run fails with the same message and place.
TEST_F(CommandLine, OneThreadOrManyDrawTheSamePictureAndFailAlike) {
    const std::vector<std::string> plot = {"--samples", "300000",  "-e", "sin(x)*50",
                                           "-e",        "x^2/100", "-e", "sqrt(abs(x))*10"};
    auto withOutput = [&](const std::string& out) {
        std::vector<std::string> args = plot;
        args.insert(args.end(), {"-o", out});
        return args;
    };
    const Outcome one = run(withOutput("one.png"), "ZENTORAK_THREADS=1");
    const Outcome four = run(withOutput("four.png"), "ZENTORAK_THREADS=4");
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(four.status, 0) << four.err;
    EXPECT_EQ(picture("one.png"), picture("four.png"));

    const std::vector<std::string> failing = {"--samples", "300000",   "-e", "x",
                                              "-e",        "ln(60-x)", "-o", "fail.png"};
    const Outcome failOne = run(failing, "ZENTORAK_THREADS=1");
    const Outcome failFour = run(failing, "ZENTORAK_THREADS=4");
    EXPECT_NE(failOne.status, 0);
    EXPECT_NE(failOne.err, "");
    EXPECT_EQ(failFour.status, failOne.status);
    EXPECT_EQ(failFour.err, failOne.err);
}

TEST_F(CommandLine, UsageErrorsExitTwoAndWriteNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--size", "80", "-e", "x", "-o", "a.png"},
         "zentorak: --size: SZÉLESSÉGxMAGASSÁG kell, 1 és 100000 között: 80\n"},
        {{"--size", "0x600", "-e", "x", "-o", "a.png"},
         "zentorak: --size: SZÉLESSÉGxMAGASSÁG kell, 1 és 100000 között: 0x600\n"},
        {{"--labels", "ten", "-e", "x", "-o", "a.png"},
         "zentorak: --labels: egész szám kell: ten\n"},
        // A missing value is named as missing, in Hungarian, also where the next option would
        // be taken for it.
        {{"-e", "x", "-o", "a.png", "--samples"}, "zentorak: hiányzik a --samples értéke\n"},
        {{"-e", "x", "--csv"}, "zentorak: hiányzik a --csv értéke\n"},
        {{"-e", "x", "--output"}, "zentorak: hiányzik a --output értéke\n"},
        {{"--from", "--output", "a.png", "-e", "x"}, "zentorak: hiányzik a --from értéke\n"},
        {{"-e", "--to=3", "--output", "a.png"}, "zentorak: hiányzik a -e értéke\n"},
        {{"--radian=yes", "-e", "x", "-o", "a.png"},
         "zentorak: a --radian után nem állhat érték\n"},
        // Values that would fail in the middle of the run, or draw nothing sensible, are
        // refused before any work.
        {{"--samples", "0", "-e", "x", "-o", "a.png"}, "zentorak: --samples: legalább 1 kell: 0\n"},
        {{"--samples", "-5", "-e", "x", "-o", "a.png"},
         "zentorak: --samples: legalább 1 kell: -5\n"},
        {{"--labels", "0", "-e", "x", "-o", "a.png"},
         "zentorak: --labels: 1 és 200 között kell: 0\n"},
        {{"--labels", "-3", "-e", "x", "-o", "a.png"},
         "zentorak: --labels: 1 és 200 között kell: -3\n"},
        {{"--labels", "1000", "-e", "x", "-o", "a.png"},
         "zentorak: --labels: 1 és 200 között kell: 1000\n"},
        {{"--from", "5", "--to", "5", "-e", "x", "-o", "a.png"},
         "zentorak: a --from és a --to ugyanaz a szám, az intervallum üres: 5\n"},
        // The end not given is the window's starting one.
        {{"--from", "100", "-e", "x", "-o", "a.png"},
         "zentorak: a --from és a --to ugyanaz a szám, az intervallum üres: 100\n"},
        {{"--legend", "-e", "x", "--csv", "a.csv"},
         "zentorak: a --legend csak --output mellett használható\n"},
        {{"-e", "x", "--csv", "-", "--analysis", "-"},
         "zentorak: a --csv és az --analysis nem írhat egyszerre a szabványos kimenetre\n"},
        {{"plot.zplot", "-e", "x"},
         "zentorak: ablakban vagy egy FILE-t, vagy -e képleteket lehet megnyitni, a kettőt együtt "
         "nem\n"},
        {{"--radian", "--degree", "-e", "x", "-o", "a.png"},
         "zentorak: a --radian és a --degree kizárja egymást\n"},
        {{"-o", "a.png"}, "zentorak: nincs mit rajzolni: adj meg egy FILE-t vagy -e képletet\n"},
        {{"-e", "x", "-o", "a.gif"},
         "zentorak: --output: ismeretlen képformátum (png, bmp vagy jpg lehet): a.gif\n"},
        {{"-e", "x", "-o", ""}, "zentorak: a kimeneti fájl neve üres\n"},
        {{"-e", "x", "--from", "1"},
         "zentorak: a rajz kapcsolói csak --output vagy --csv mellett használhatók\n"},
        {{"plot.zplot", "--connect"},
         "zentorak: a rajz kapcsolói csak --output vagy --csv mellett használhatók\n"},
        {{"one.zplot", "two.zplot", "-o", "a.png"},
         "zentorak: csak egy fájl adható meg: one.zplot two.zplot\n"},
        {{"--bogus", "-e", "x", "-o", "a.png"}, "zentorak: ismeretlen kapcsoló: --bogus\n"},
        // One sign, then digits.
        {{"--labels", "+-3", "-e", "x", "-o", "a.png"},
         "zentorak: --labels: egész szám kell: +-3\n"},
        // The second file would replace the first.
        {{"-e", "x", "-o", "a.png", "--csv", "a.png"},
         "zentorak: a --output és a --csv ugyanaz a fájl: a.png\n"},
        {{"-e", "x", "-o", "a.png", "--csv", "./a.png"},
         "zentorak: a --output és a --csv ugyanaz a fájl: ./a.png\n"},
        // Typed text in a message is shortened to 60 characters.
        {{"--" + std::string(100, 'b'), "-e", "x", "-o", "a.png"},
         "zentorak: ismeretlen kapcsoló: --" + std::string(58, 'b') + "…\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        // The message first; the parser's own errors add the help text after it.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), c.message);
    }
    EXPECT_FALSE(fs::exists(dir / "a.png"));
}

TEST_F(CommandLine, PlotErrorsExitOneWithTheErrorBoxMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    write("bad.zplot", "zentorak-plot 2\nformulas:\n");
    write("tiny.zplot", "zentorak-plot 1\nsize = 0x10\nformulas:\nx\n");
    write("blank.txt", "x\n\nx\n");
    write("huge.zplot", "zentorak-plot 1\nsize = 2147483647x2\nformulas:\nx\n");
    write("sign.zplot", "zentorak-plot 1\nlabels = +-3\nformulas:\nx\n");
    write("zero.zplot", "zentorak-plot 1\nsamples = 0\nformulas:\nx\n");
    write("key.zplot", "zentorak-plot 1\n" + std::string(100, 'k') + " = 1\nformulas:\nx\n");
    std::string manyLines;
    for (int i = 0; i <= 10000; ++i)
        manyLines += "x\n";
    write("many.txt", manyLines);
    write("long.txt", std::string(32768, '1') + "\n");
    ASSERT_EQ(::mkfifo((dir / "fifo.zplot").c_str(), 0600), 0);
    const Case cases[] = {
        // Formula errors name the formula line, counted from 1 in the order given.
        {{"-e", "x", "-e", "x+", "-o", "a.png"},
         "zentorak: line 2: Invalid formula: operand missing.\n"},
        {{"-e", "10^400", "-o", "a.png"}, "zentorak: line 1: Floating point overflow.\n"},
        {{"-e", "x", "-e", "x", "-e", "ln(x-50)", "-o", "a.png"},
         "zentorak: line 3: Invalid floating point operation.\n"},
        {{"--samples", "7", "-e", "x", "-e", "ln(x-x)", "-o", "a.png"},
         "zentorak: line 2: Floating point division by zero.\n"},
        {{"-e", "x", "-e", "2.3.4", "-o", "a.png"},
         "zentorak: line 2: '2.3.4' is not a valid floating point value.\n"},
        {{"blank.txt", "-o", "a.png"},
         "zentorak: line 2: '' is not a valid floating point value.\n"},
        // Errors of the boxes and of the render belong to no line.
        {{"--from", "abc", "-e", "x", "-o", "a.png"},
         "zentorak: 'abc' is not a valid floating point value.\n"},
        {{"--ymin", "1", "-e", "x", "-o", "a.png"},
         "zentorak: '' is not a valid floating point value.\n"},
        // A count that is no integer at all is the run's to name, as the window does.
        {{"--samples", "ten", "-e", "x", "-o", "a.png"},
         "zentorak: 'ten' is not a valid integer value.\n"},
        // A plot file's values go through the window's rules.
        {{"zero.zplot", "-o", "a.png"}, "zentorak: Floating point division by zero.\n"},
        {{"missing.zplot", "-o", "a.png"},
         "zentorak: missing.zplot: A fájl nem nyitható meg: missing.zplot.\n"},
        {{"bad.zplot", "-o", "a.png"},
         "zentorak: bad.zplot: A rajzfájl változata ismeretlen: \"2\" (ez a program az 1. "
         "változatot olvassa).\n"},
        {{"tiny.zplot", "-o", "a.png"},
         "zentorak: tiny.zplot: A rajzfájl 2. sora hibás értéket ad meg: size = 0x10.\n"},
        // A plot file's values have the command line's limits and grammar.
        {{"huge.zplot", "-o", "a.png"},
         "zentorak: huge.zplot: A rajzfájl 2. sora hibás értéket ad meg: size = 2147483647x2.\n"},
        {{"sign.zplot", "-o", "a.png"},
         "zentorak: sign.zplot: A rajzfájl 2. sora hibás értéket ad meg: labels = +-3.\n"},
        {{"key.zplot", "-o", "a.png"},
         "zentorak: key.zplot: A rajzfájl 2. sora ismeretlen kulcsot ad meg: " +
             std::string(60, 'k') + "….\n"},
        {{"--from", std::string(100, 'a'), "-e", "x", "-o", "a.png"},
         "zentorak: '" + std::string(60, 'a') + "…' is not a valid floating point value.\n"},
        // Past the limits nothing is sampled.
        {{"many.txt", "-o", "a.png"},
         "zentorak: many.txt: Túl sok képletsor: 10001, legfeljebb 10000 lehet.\n"},
        {{"long.txt", "-o", "a.png"},
         "zentorak: long.txt: A 1. képletsor túl hosszú: legfeljebb 32767 bájt lehet.\n"},
        {{"-e", std::string(32768, '1'), "-o", "a.png"},
         "zentorak: A 1. képletsor túl hosszú: legfeljebb 32767 bájt lehet.\n"},
        // A FIFO is refused at once instead of blocking for a writer.
        {{"fifo.zplot", "-o", "a.png"},
         "zentorak: fifo.zplot: Nem közönséges fájl, nem olvasom: fifo.zplot.\n"},
        // A step no double can take would sample -1e-320 a hundred thousand times.
        {{"--from", "-1e-320", "--to", "1e-320", "--samples", "100000", "-e", "x", "-o", "a.png"},
         "zentorak: Az intervallum (-9.99988867182683E-321 .. 9.99988867182683E-321) túl szűk "
         "ennyi mintához: a lépésköz nulla lenne.\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_EQ(r.err, c.message);
    }
    EXPECT_FALSE(fs::exists(dir / "a.png"));
}

TEST_F(CommandLine, OutputsThatCannotBeWrittenLeaveNoFileAndKeepTheOldOne) {
    write("file", "a regular file");
    fs::create_directories(dir / "folder.png");
    fs::create_directories(dir / "folder");
    write("old.png", "old picture");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"-e", "x", "-o", "file/a.png"},
         "zentorak: A fájl nem írható (Not a directory): file/a.png.\n"},
        {{"-e", "x", "-o", "folder.png"}, "zentorak: Ez egy mappa, nem fájl: folder.png.\n"},
        // A folder is named as one, whatever its name looks like.
        {{"-e", "x", "-o", "folder"}, "zentorak: Ez egy mappa, nem fájl: folder.\n"},
        {{"-e", "x", "--csv", "folder"}, "zentorak: Ez egy mappa, nem fájl: folder.\n"},
        {{"-e", "x", "--csv", "file/a.csv"},
         "zentorak: A fájl nem írható (Not a directory): file/a.csv.\n"},
        {{"-e", "x", "--csv", "/dev/null"},
         "zentorak: Nem közönséges fájl, nem írom felül: /dev/null.\n"},
        // A failing plot never touches an existing picture.
        {{"-e", "x+", "-o", "old.png"}, "zentorak: line 1: Invalid formula: operand missing.\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_EQ(r.err, c.message);
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder.png"));
    EXPECT_TRUE(fs::is_empty(dir / "folder.png"));
    EXPECT_EQ(contentOf(dir / "old.png"), "old picture");
    // Nothing but what the test made: no temporary files left behind.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"file", "folder", "folder.png", "old.png"}));
}

// Names that are not UTF-8 reach the system as given, for the plot file and for the outputs.
TEST_F(CommandLine, NamesThatAreNotUtf8AreUsedByteForByte) {
    write("p\xFE.zplot", "zentorak-plot 1\nsize = 30x20\nformulas:\nx\n");
    const Outcome r = run({"p\xFE.zplot", "-o", "n\xFF.png", "--csv", "c\xFF.csv"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(picture("n\xFF.png").size(), QSize(30, 20));
    EXPECT_TRUE(fs::exists(dir / "c\xFF.csv"));
}

// A FIFO in the settings file's place would block the window's start for ever: it is reported
// and left alone. The window keeps running until the time-out ends it.
TEST_F(CommandLine, ASettingsFileThatIsAFifoIsReportedNotOpened) {
    fs::create_directories(dir / "config/Zentorak");
    const fs::path fifo = dir / "config/Zentorak/Zentorak.conf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string command = "cd " + shellQuoted(dir.string()) +
                                " && XDG_CONFIG_HOME=config QT_QPA_PLATFORM=offscreen timeout 5 " +
                                shellQuoted(ZENTORAK_PROGRAM) + " 2>stderr.txt >/dev/null";
    // The time-out ends the window: status 124.
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 124);
    EXPECT_NE(
        contentOf(dir / "stderr.txt")
            .find("zentorak: Nem közönséges fájl, nem olvasom: config/Zentorak/Zentorak.conf"),
        std::string::npos)
        << contentOf(dir / "stderr.txt");
}

// The curves that the sampling run keeps for formula lines, with the main window's defaults.
std::vector<std::vector<tpont>> sampledCurves(const std::string& memo, const std::string& samples,
                                              bool radian) {
    testing::FakeForm form;
    form.memo = memo;
    form.radian = radian;
    form.boxes[Box::Edit4] = samples;
    PlotState state;
    std::vector<std::vector<tpont>> curves;
    form.onShowPlot = [&] {
        state.curves->First();
        for (;;) {
            lista* points = nullptr;
            state.curves->Current(points);
            curves.emplace_back();
            for (TLelem* node = points->head; node; node = node->next)
                curves.back().push_back(node->item);
            if (state.curves->IsLast()) break;
            state.curves->Next();
        }
    };
    runSampling(form, state);
    return curves;
}

std::vector<std::string> splitCsvRow(const std::string& row) {
    std::vector<std::string> fields;
    std::stringstream stream(row);
    std::string field;
    while (std::getline(stream, field, ','))
        fields.push_back(field);
    if (!row.empty() && row.back() == ',') fields.emplace_back();
    return fields;
}

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(CommandLine, CsvValuesReadBackToTheSampledDoubles) {
    const std::string memo = "sin(x)/3\nx^2/7+1E-300\nsqrt(abs(x))*1e300\n-x/9";
    const Outcome r = run({"--radian", "--samples", "2001", "-e", "sin(x)/3", "-e", "x^2/7+1E-300",
                           "-e", "sqrt(abs(x))*1e300", "-e", "-x/9", "--csv", "points.csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(dir / "points.png"));
    const auto curves = sampledCurves(memo, "2001", true);
    ASSERT_EQ(curves.size(), 4u);

    std::istringstream csv(contentOf(dir / "points.csv"));
    std::string row;
    ASSERT_TRUE(std::getline(csv, row));
    EXPECT_EQ(row, "x,sin(x)/3,x^2/7+1E-300,sqrt(abs(x))*1e300,-x/9");
    std::size_t k = 0;
    std::size_t mismatches = 0;
    while (std::getline(csv, row)) {
        const std::vector<std::string> fields = splitCsvRow(row);
        ASSERT_EQ(fields.size(), 5u) << row;
        ASSERT_LT(k, curves[0].size());
        // Every value goes through strtod in the C locale, with '.' as its point.
        if (!sameBits(std::strtod(fields[0].c_str(), nullptr), curves[0][k].x)) ++mismatches;
        for (std::size_t j = 0; j < 4; ++j)
            if (!sameBits(std::strtod(fields[j + 1].c_str(), nullptr), curves[j][k].y))
                ++mismatches;
        ++k;
    }
    EXPECT_EQ(k, 2001u);
    EXPECT_EQ(mismatches, 0u);
}

// --analysis: the JSON of the "done when" cubic, alone or beside a picture; a division by 0 is
// part of the analysis, an invalid formula ends as the plot's does and writes nothing.
TEST_F(CommandLine, AnalysisWritesJsonAndStopsAtAnInvalidFormula) {
    const std::vector<std::string> cubic = {"-e",   "x^3-3*x", "--from",  "-3",
                                            "--to", "3",       "--radian"};
    std::vector<std::string> args = cubic;
    args.insert(args.end(), {"--analysis", "cubic.json", "--output", "cubic.png"});
    Outcome out = run(args);
    ASSERT_EQ(out.status, 0) << out.err;
    const std::string json = contentOf(dir / "cubic.json");
    EXPECT_NE(json.find(R"("format": "zentorak-analysis 1")"), std::string::npos);
    EXPECT_NE(
        json.find(R"({"lo": -1, "hi": -1, "proven": true, "kind": "max", "ylo": 2, "yhi": 2})"),
        std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("decreasing": [[-1, 1]])"), std::string::npos) << json;
    EXPECT_FALSE(picture("cubic.png").isNull());

    // Standard output.
    std::string command =
        "cd " + shellQuoted(dir.string()) + " && env -u DISPLAY " + shellQuoted(ZENTORAK_PROGRAM);
    for (const std::string& a : cubic)
        command += ' ' + shellQuoted(a);
    command += " --analysis - >stdout.json 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(contentOf(dir / "stdout.json"), json);

    out = run({"-e", "1/x", "--analysis", "pole.json"});
    EXPECT_EQ(out.status, 0) << out.err;
    EXPECT_NE(contentOf(dir / "pole.json").find(R"("poles": [)"), std::string::npos);

    out = run({"-e", "x", "-e", "2*-3", "--analysis", "bad.json"});
    EXPECT_EQ(out.status, 1);
    EXPECT_NE(out.err.find("line 2: Invalid formula: operand missing."), std::string::npos)
        << out.err;
    EXPECT_FALSE(fs::exists(dir / "bad.json"));
}

// "--csv -" writes the very CSV of a file onto standard output, and no file named "-".
TEST_F(CommandLine, CsvDashWritesStandardOutput) {
    const std::vector<std::string> plot = {"--samples", "50", "-e", "sin(x)", "-e", "x/2"};
    std::vector<std::string> args = plot;
    args.insert(args.end(), {"--csv", "points.csv"});
    ASSERT_EQ(run(args).status, 0);
    std::string command =
        "cd " + shellQuoted(dir.string()) + " && env -u DISPLAY " + shellQuoted(ZENTORAK_PROGRAM);
    for (const std::string& a : plot)
        command += ' ' + shellQuoted(a);
    command += " --csv - >stdout.csv 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(contentOf(dir / "stdout.csv"), contentOf(dir / "points.csv"));
    EXPECT_FALSE(fs::exists(dir / "-"));
}

// Each view option reaches the picture: with it the program draws something else than without.
// (That it draws the window's pixels is the joined test's to show.)
TEST_F(CommandLine, EachViewOptionChangesThePicture) {
    const std::vector<std::string> plot = {"--radian", "--from", "-7",     "--to", "7",
                                           "--ymin",   "-1.5",   "--ymax", "1.5",  "--samples",
                                           "30",       "-e",     "sin(x)"};
    std::vector<std::string> plain = plot;
    plain.insert(plain.end(), {"-o", "plain.png"});
    ASSERT_EQ(run(plain).status, 0);
    const QImage without = picture("plain.png").convertToFormat(QImage::Format_RGB32);
    for (const std::string option : {"--connect", "--grid", "--readable-axes"}) {
        std::vector<std::string> with = plot;
        with.insert(with.end(), {option, "-o", "with.png"});
        const Outcome r = run(with);
        ASSERT_EQ(r.status, 0) << option << ": " << r.err;
        const QImage image = picture("with.png").convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(image.size(), without.size()) << option;
        EXPECT_NE(image, without) << option;
    }
}

// The longest run of pixels of one colour along a row, within the picture's top right quarter.
int longestRunInTopRight(const QImage& image, QRgb colour) {
    int longest = 0;
    for (int y = 0; y < image.height() / 2; ++y) {
        int run = 0;
        for (int x = image.width() / 2; x < image.width(); ++x) {
            run = image.pixel(x, y) == colour ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// --legend draws each formula's stroke in its curve's colour in the top right corner and leaves
// the rest of the picture as it was.
TEST_F(CommandLine, LegendDrawsTheFormulasInTheirColoursInTheCorner) {
    const std::vector<std::string> plot = {"--size", "400x300", "-e", "-x", "-e", "x"};
    std::vector<std::string> plain = plot;
    plain.insert(plain.end(), {"-o", "plain.png"});
    std::vector<std::string> legend = plot;
    legend.insert(legend.end(), {"--legend", "-o", "legend.png"});
    ASSERT_EQ(run(plain).status, 0);
    const Outcome r = run(legend);
    ASSERT_EQ(r.status, 0) << r.err;
    const QImage without = picture("plain.png").convertToFormat(QImage::Format_RGB32);
    const QImage with = picture("legend.png").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(with.size(), QSize(400, 300));
    // Curve 1 red, curve 2 blue: the curves themselves never make a horizontal stroke.
    for (const QRgb colour : {qRgb(255, 0, 0), qRgb(0, 0, 255)}) {
        EXPECT_LT(longestRunInTopRight(without, colour), 5);
        EXPECT_GE(longestRunInTopRight(with, colour), 10);
    }
    // Outside the corner nothing changed.
    std::size_t changedElsewhere = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if ((y >= with.height() / 2 || x < with.width() / 2) &&
                with.pixel(x, y) != without.pixel(x, y))
                ++changedElsewhere;
    EXPECT_EQ(changedElsewhere, 0u);
}

TEST(Csv, FieldsAreQuotedWhereRfc4180AsksForIt) {
    struct Case {
        std::string text;
        std::string field;
    };
    const Case cases[] = {
        {"sin(x)", "sin(x)"},
        {" x ", " x "},
        {"", ""},
        {"x,1", "\"x,1\""},
        {"say \"x\"", "\"say \"\"x\"\"\""},
        {"a\rb", "\"a\rb\""},
        {"árvíz", "árvíz"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(csvField(c.text), c.field) << c.text;
}

}  // namespace
}  // namespace zentorak
