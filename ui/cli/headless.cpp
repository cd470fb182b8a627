#include "ui/cli/headless.h"

#include <QFile>
#include <QIODevice>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <new>

#include "runtime/memory.h"
#include "runtime/messages.h"
#include "runtime/numtext.h"
#include "sampling/samplerun.h"
#include "ui/files/atomicwrite.h"
#include "ui/plot/picturelegend.h"
#include "ui/plot/plotrender.h"
#include "view/xinterval.h"

namespace zentorak {

namespace {

// The window's bar refuses a maximum below its minimum with its class name in the message.
constexpr char kBarClass[] = "QProgressBar";
constexpr int kPercent = 100;
// The output name that means standard output.
constexpr char kStandardOutputName[] = "-";
// The CSV goes out in pieces of about this size, so that millions of rows need no big buffer.
constexpr std::size_t kCsvChunkBytes = 1 << 20;

// The progress bar of the run: keeps range and position as the window's bar does, and tells
// percentages as they change.
class HeadlessBar : public ProgressBar {
  public:
    explicit HeadlessBar(std::function<void(int)> onPercent) : onPercent_(std::move(onPercent)) {}

    void setMin(std::int32_t value) override {
        min_ = value;
        rearm();
    }
    void setMax(std::int32_t value) override {
        if (value < min_)
            throw RangeError(messages::withText(messages::kPropertyOutOfRange, kBarClass));
        max_ = value;
        rearm();
    }
    void stepBy(std::int32_t delta) override {
        position_ += delta;
        if (position_ >= nextReport_) report();
    }
    void setPosition(std::int32_t value) override {
        position_ = value;
        rearm();
    }
    std::int32_t position() const override { return static_cast<std::int32_t>(position_); }

  private:
    void rearm() {
        nextReport_ = position_;
        if (!onPercent_ || max_ <= min_) nextReport_ = INT64_MAX;
    }
    void report() {
        const std::int64_t span = std::int64_t{max_} - min_;
        const auto percent = static_cast<int>((position_ - min_) * kPercent / span);
        if (percent != lastPercent_) onPercent_(percent);
        lastPercent_ = percent;
        // The next whole percent.
        nextReport_ = min_ + ((percent + 1) * span + kPercent - 1) / kPercent;
    }

    std::function<void(int)> onPercent_;
    std::int32_t min_ = 0;
    std::int32_t max_ = kPercent;
    std::int64_t position_ = 0;
    std::int64_t nextReport_ = INT64_MAX;
    int lastPercent_ = -1;
};

// The main window of a headless plot: the document's boxes, and a plot window that renders.
class HeadlessForm : public MainForm {
  public:
    HeadlessForm(const HeadlessRequest& request, PlotState& state)
        : request_(request),
          state_(state),
          boxes_{request.document.from, request.document.to, request.document.samples,
                 request.document.ymin, request.document.ymax},
          bar_(request.onProgress) {}

    std::string boxText(Box box) const override { return boxes_.at(index(box)); }
    void setBoxText(Box box, const std::string& text) override { boxes_.at(index(box)) = text; }
    std::vector<std::string> formulaLines() const override {
        return formulaLinesOf(request_.document.formulas);
    }
    bool radianChecked() const override { return request_.document.radian; }
    bool autoRangeChecked() const override { return request_.document.autoRange; }
    ProgressBar& progressBar() override { return bar_; }

    // The plot window's activation: the render at plotWidth x plotHeight with the interval read
    // as the window reads it, then the files, while the run still holds the curves.
    void showPlotModal() override {
        const XInterval x = parseXInterval(boxText(Box::Edit2), boxText(Box::Edit3));
        requireRoomForPicture();
        renderPlot(picture_, state_.plotWidth, state_.plotHeight, x.X0, x.X1, state_,
                   request_.render);
        if (request_.legend) drawPictureLegend(picture_, formulaLines());
        if (!request_.pictureFile.isEmpty()) savePicture(picture_, request_.pictureFile);
        if (!request_.csvFile.isEmpty() && state_.curves) writeCsv();
    }

    const QImage& picture() const { return picture_; }

  private:
    void writeCsv() const {
        const std::vector<std::string> lines = formulaLines();
        const auto write = [&](QIODevice& device) {
            return writeCurvesCsv(device, lines, *state_.curves);
        };
        if (request_.csvFile != QLatin1String(kStandardOutputName)) {
            writeFileAtomically(request_.csvFile, write);
            return;
        }
        QFile out;
        const bool written = out.open(stdout, QIODevice::WriteOnly) && write(out) && out.flush();
        if (!written)
            throw FileError(
                messages::withText(messages::files::kCannotWrite, messages::files::kWriteFailed) +
                "-");
    }

    static std::size_t index(Box box) { return static_cast<std::size_t>(box); }
    // As the plot window does, a picture that does not fit in the memory left is refused before
    // it is made: on Linux touching the memory can end the program instead of failing.
    void requireRoomForPicture() const {
        const auto bytes = static_cast<std::uint64_t>(std::max(state_.plotWidth, 1)) *
                           static_cast<std::uint64_t>(std::max(state_.plotHeight, 1)) *
                           sizeof(QRgb);
        if (bytes > availableMemoryBytes()) throw OutOfMemoryError();
    }

    const HeadlessRequest& request_;
    PlotState& state_;
    std::array<std::string, 5> boxes_;  // Edit2 to Edit6, in the order of Box
    HeadlessBar bar_;
    QImage picture_;  // like the window's bitmap before its first plot: none yet
};

// The formula line (from 1) where the run placed an error, if it arose in one.
std::optional<int> formulaLineOf(const std::exception& e) {
    const auto* error = dynamic_cast<const Error*>(&e);
    if (!error || !error->place() || error->place()->kind != ErrorPlace::Kind::FormulaLine)
        return std::nullopt;
    return error->place()->lineNumber;
}

void appendNumber(std::string& out, double value) {
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    out.append(text.data(), result.ptr);
}

}  // namespace

QImage runHeadlessPlot(const HeadlessRequest& request) {
    PlotState state;
    state.labelCount = request.document.labelCount;
    state.plotWidth = request.document.plotWidth;
    state.plotHeight = request.document.plotHeight;
    HeadlessForm form(request, state);
    try {
        runSampling(form, state);
    } catch (const std::bad_alloc&) {
        throw HeadlessPlotError(OutOfMemoryError().what(), std::nullopt);
    } catch (const std::exception& e) {
        throw HeadlessPlotError(e.what(), formulaLineOf(e));
    }
    return form.picture();
}

std::string csvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

bool writeCurvesCsv(QIODevice& device, const std::vector<std::string>& formulaLines,
                    nagylista& curves) {
    std::string out = "x";
    for (const std::string& line : formulaLines)
        out += ',' + csvField(line);
    out += '\n';

    // Every line was sampled at the same X values, so the rows walk the lists side by side.
    std::vector<TLelem*> nodes;
    for (lista* points : curves)
        nodes.push_back(points ? points->head : nullptr);
    while (!nodes.empty() && nodes.front() != nullptr) {
        appendNumber(out, nodes.front()->item.x);
        for (TLelem*& node : nodes) {
            out += ',';
            if (node == nullptr) continue;
            appendNumber(out, node->item.y);
            node = node->next;
        }
        out += '\n';
        if (out.size() >= kCsvChunkBytes) {
            if (device.write(out.data(), static_cast<qint64>(out.size())) < 0) return false;
            out.clear();
        }
    }
    return device.write(out.data(), static_cast<qint64>(out.size())) >= 0;
}

}  // namespace zentorak
