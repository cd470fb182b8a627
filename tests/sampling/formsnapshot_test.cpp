// A run on a snapshot of the main window's inputs, as the live plot runs off the GUI thread: the
// run reads and writes only the snapshot, refuses a bad sample count as the window's bar does,
// and a cancel from another thread ends it within a chunk.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "fakeform.h"
#include "runtime/errors.h"
#include "sampling/formsnapshot.h"

namespace zentorak {
namespace {

using testing::FakeForm;

constexpr const char* kRefusal = "QProgressBar property out of range";

// The designed form with these formula lines and this sample count.
void fill(FakeForm& form, const std::string& memo, const std::string& count) {
    form.memo = memo;
    form.boxes.at(Box::Edit4) = count;
}

TEST(FormSnapshot, TheRunReadsAndWritesOnlyTheCopy) {
    FakeForm form;
    form.boxes[Box::Edit2] = "+10";
    form.boxes[Box::Edit3] = "-10";
    fill(form, "x\nx*x", "20");
    FormSnapshot snapshot(form, kRefusal);
    fill(form, "2*x", "20");  // typed after the snapshot: not this run's
    PlotState state;
    const auto curves = sampleBoxes(snapshot, state);
    EXPECT_EQ(curves->Count(), 2);
    EXPECT_DOUBLE_EQ(state.ymax, 100);
    // The ordered interval went back into the copy only.
    EXPECT_EQ(snapshot.boxText(Box::Edit2), "-10");
    EXPECT_EQ(snapshot.boxText(Box::Edit3), "10");
    EXPECT_EQ(form.boxes[Box::Edit2], "+10");
    EXPECT_EQ(form.bar.steps(), 0);
}

TEST(FormSnapshot, ABadCountIsRefusedAsTheWindowsBarRefusesIt) {
    FakeForm form;
    fill(form, "x", "-5");
    FormSnapshot snapshot(form, kRefusal);
    PlotState state;
    try {
        sampleBoxes(snapshot, state);
        FAIL() << "a negative count must be refused";
    } catch (const RangeError& e) {
        EXPECT_STREQ(e.what(), kRefusal);
        ASSERT_TRUE(e.place().has_value());
        EXPECT_EQ(e.place()->box, Box::Edit4);
    }
}

// A run of 4 lines of 1,000,000 samples, on one thread and spread over workers.
class CancelledRun : public ::testing::TestWithParam<const char*> {};

TEST_P(CancelledRun, EndsWithinAChunkOfTheCancel) {
    ::setenv("ZENTORAK_THREADS", GetParam(), 1);
    FakeForm form;
    fill(form, "sin(x)*cos(x)\nx^3-x\nsqrt(abs(x))\nexp(-x*x)", "1000000");
    FormSnapshot snapshot(form, kRefusal);
    snapshot.cancel();
    PlotState state;
    EXPECT_THROW(sampleBoxes(snapshot, state), RunCancelled);

    FormSnapshot running(form, kRefusal);
    auto run = std::async(std::launch::async, [&] {
        PlotState own;
        return sampleBoxes(running, own);
    });
    running.cancel();
    ASSERT_EQ(run.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_THROW(run.get(), RunCancelled);
    ::unsetenv("ZENTORAK_THREADS");
}

INSTANTIATE_TEST_SUITE_P(Threads, CancelledRun, ::testing::Values("1", "4"));

TEST(FormSnapshot, AnUncancelledRunIsUntouched) {
    FakeForm form;
    fill(form, "x", "100");
    FormSnapshot snapshot(form, kRefusal);
    EXPECT_FALSE(snapshot.progressBar().stopRequested());
    PlotState state;
    EXPECT_EQ(sampleBoxes(snapshot, state)->Count(), 1);
}

}  // namespace
}  // namespace zentorak
