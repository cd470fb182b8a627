// The application's error handler: what the message box shows for each kind of error.

#include <QWidget>
#include <QtTest>
#include <new>
#include <stdexcept>

#include "runtime/errors.h"
#include "tests/ui/uitest.h"
#include "ui/errorbox.h"

using zentorak::runHandler;
using zentorak::testing::ErrorBoxWatch;

namespace {

enum class Thrown { ConvertError, MathError, RangeError, BadAlloc, StdException };

void throwOne(Thrown kind, const std::string& message) {
    switch (kind) {
        case Thrown::ConvertError:
            throw zentorak::ConvertError(message);
        case Thrown::MathError:
            throw zentorak::ZeroDivideError();
        case Thrown::RangeError:
            throw zentorak::RangeError(message);
        case Thrown::BadAlloc:
            throw std::bad_alloc();
        case Thrown::StdException:
            throw std::runtime_error(message);
    }
}

}  // namespace

Q_DECLARE_METATYPE(Thrown)

class ErrorBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void showsTheMessageWithAFullStop_data() {
        QTest::addColumn<Thrown>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("conversion")
            << Thrown::ConvertError << "'abc' is not a valid floating point value"
            << "'abc' is not a valid floating point value.";
        QTest::newRow("floating point") << Thrown::MathError << ""
                                        << "Floating point division by zero.";
        QTest::newRow("full stop kept single") << Thrown::RangeError << "Ends in a stop."
                                               << "Ends in a stop.";
        QTest::newRow("accents") << Thrown::RangeError << QString::fromUtf8("Hibás érték")
                                 << QString::fromUtf8("Hibás érték.");
        QTest::newRow("out of memory") << Thrown::BadAlloc << ""
                                       << "Out of memory.";
        QTest::newRow("other std::exception") << Thrown::StdException << "odd"
                                              << "odd.";
    }
    void showsTheMessageWithAFullStop() {
        QFETCH(Thrown, kind);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QWidget window;
        window.show();
        ErrorBoxWatch box;
        const bool ok = runHandler(&window, [&] { throwOne(kind, message.toStdString()); });
        QVERIFY(!ok);
        QVERIFY(box.shown());
        QCOMPARE(box.text(), shown);
        QCOMPARE(box.icon(), QMessageBox::Critical);
        // The caption is the program file's name: this test program's.
        QCOMPARE(box.title(), QString("errorbox_test"));
        QVERIFY(window.isVisible() && window.isEnabled());
    }

    void aHandlerThatSucceedsShowsNothing() {
        QWidget window;
        window.show();
        ErrorBoxWatch box;
        int runs = 0;
        QVERIFY(runHandler(&window, [&] { ++runs; }));
        QCOMPARE(runs, 1);
        QVERIFY(!box.shown());
    }
};

QTEST_MAIN(ErrorBoxTest)
#include "errorbox_test.moc"
