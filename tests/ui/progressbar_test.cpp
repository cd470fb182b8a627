// The progress bar adapter: the range it refuses, the position it keeps, and how rarely it
// tells the Qt bar.

#include <QProgressBar>
#include <QSignalSpy>
#include <QtTest>
#include <limits>

#include "runtime/errors.h"
#include "ui/windows/progressbar.h"

using zentorak::QtProgressBar;
using zentorak::RangeError;

// Each case wraps a fresh QProgressBar in a fresh QtProgressBar, so no case inherits another's
// range or position. The adapter keeps the logical range and position, read back through min(),
// max() and position(). The Qt bar shows them on a scale of its own, which is why the cases
// compare its value with its own limits and not with the logical numbers. Cases with several
// inputs come in pairs: Qt Test runs the slot once for each row that the _data slot of the same
// name adds.
class ProgressBarTest : public QObject {
    Q_OBJECT

  private slots:
    void startsAtTheDesignRange() {
        QProgressBar bar;
        QtProgressBar progress(bar);
        QCOMPARE(progress.min(), 0);
        QCOMPARE(progress.max(), 100);
        QCOMPARE(progress.position(), 0);
        QCOMPARE(bar.value(), 0);
        QVERIFY(!bar.isTextVisible());
    }

    void refusesAMaximumBelowTheMinimum_data() {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<bool>("setMinLast");
        QTest::newRow("max below min") << 0 << -1 << false;
        // setMax(100) is accepted first, so setMin(101) is the call that crosses the other end of
        // the range.
        QTest::newRow("min above max") << 101 << 100 << true;
        QTest::newRow("int32 extremes") << std::numeric_limits<std::int32_t>::max()
                                        << std::numeric_limits<std::int32_t>::min() << false;
    }
    void refusesAMaximumBelowTheMinimum() {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(bool, setMinLast);
        QProgressBar bar;
        QtProgressBar progress(bar);
        progress.setPosition(40);
        // Stays empty when neither setter throws, so a missing exception fails the comparison
        // below just as a wrong text does.
        QString message;
        try {
            if (setMinLast) {
                progress.setMax(max);
                progress.setMin(min);
            } else {
                progress.setMin(min);
                progress.setMax(max);
            }
        } catch (const RangeError& e) {
            message = e.what();
        }
        QCOMPARE(message, QString("QProgressBar property out of range"));
        // A refused call must not leave the ends crossed.
        QVERIFY(progress.min() <= progress.max());
    }

    void keepsThePositionWithinTheRange_data() {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("expected");
        QTest::newRow("inside") << 0 << 10 << 3 << 4 << 7;
        // 8 + 5 = 13 is held at 10; in the next row 2 - 5 = -3 is held at 0.
        QTest::newRow("stops at the maximum") << 0 << 10 << 8 << 5 << 10;
        QTest::newRow("stops at the minimum") << 0 << 10 << 2 << -5 << 0;
        // The start is 2147483646, so adding 5 in 32 bits would overflow; the step has to be
        // limited to the maximum without forming that sum as an int32.
        QTest::newRow("no int32 wrap") << 0 << std::numeric_limits<std::int32_t>::max()
                                       << std::numeric_limits<std::int32_t>::max() - 1 << 5
                                       << std::numeric_limits<std::int32_t>::max();
        QTest::newRow("empty range") << 0 << 0 << 0 << 1 << 0;
    }
    void keepsThePositionWithinTheRange() {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, start);
        QFETCH(int, step);
        QFETCH(int, expected);
        QProgressBar bar;
        QtProgressBar progress(bar);
        // The range goes in before the position, because a start such as 2147483646 lies outside
        // the initial range 0..100.
        progress.setMin(min);
        progress.setMax(max);
        progress.setPosition(start);
        progress.stepBy(step);
        QCOMPARE(progress.position(), expected);
    }

    void aNarrowerRangePullsThePositionIn() {
        QProgressBar bar;
        QtProgressBar progress(bar);
        progress.setPosition(80);
        progress.setMax(50);
        // The old position, 80, is above the new maximum, so the logical position itself has to
        // move and not just the picture.
        QCOMPARE(progress.position(), 50);
    }

    // A run of a million samples steps the bar a million times; the Qt bar hears of at most one
    // change per display step, and ends showing the logical position.
    void tellsTheQtBarOnlyVisibleChanges() {
        constexpr int kSamples = 1'000'000;
        QProgressBar bar;
        QtProgressBar progress(bar);
        // The spy is connected before the range is set, so a value change caused by setMin or
        // setMax counts against the limit too.
        QSignalSpy told(&bar, &QProgressBar::valueChanged);
        progress.setMin(0);
        progress.setMax(kSamples);
        for (int i = 0; i < kSamples; ++i)
            progress.stepBy(1);
        QCOMPARE(progress.position(), kSamples);
        QVERIFY(told.count() <= QtProgressBar::kDisplaySteps);
        QCOMPARE(bar.value(), bar.maximum());

        // Moving backwards must reach the Qt bar as well: 500,000 of 1,000,000 is half of its
        // scale, whatever that scale is.
        progress.setPosition(kSamples / 2);
        QCOMPARE(bar.value(), (bar.maximum() - bar.minimum()) / 2);
        progress.setPosition(0);
        QCOMPARE(bar.value(), bar.minimum());
    }

    // A run with no formula lines sets the range 0..0: the bar stays an empty bar, not the
    // busy indicator that QProgressBar makes of an empty range.
    void anEmptyRangeIsNoBusyIndicator() {
        QProgressBar bar;
        QtProgressBar progress(bar);
        progress.setMin(0);
        progress.setMax(0);
        QVERIFY(bar.maximum() > bar.minimum());
        QCOMPARE(bar.value(), bar.minimum());
    }
};

// Supplies main() with the application object that widgets need. The .moc include has to follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ProgressBarTest)
#include "progressbar_test.moc"
