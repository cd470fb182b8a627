// The application's error handler: what the message box shows for each kind of error.

#include <QWidget>
#include <QtTest>
#include <new>
#include <optional>
#include <stdexcept>

#include "runtime/errors.h"
#include "tests/ui/uitest.h"
#include "ui/desktop/errorbox.h"

using zentorak::Box;
using zentorak::ErrorPlace;
using zentorak::runHandler;
using zentorak::testing::ErrorBoxWatch;
using zentorak::testing::OnModal;

namespace {

// Throws each kind of error out of a handler run by runHandler and reads the message box that
// results. The data-driven tests take an error kind or a place from their rows, throw inside the
// handler, and compare the box's text, icon and caption, or its informative text, with the row's
// expectation. A box opens during the runHandler call, so whatever reads or answers it is set up
// before that call. A last test checks that a handler which returns normally opens no box.
enum class Thrown { ConvertError, MathError, RangeError, BadAlloc, StdException };

// Throws for each enumerator. The message reaches only ConvertError, RangeError and the
// std::runtime_error; the other two carry their own text, so their rows pass an empty message.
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

// QTest's data table stores values by meta type, so the column types are declared to Qt here. The
// macro specialises a Qt template and has to stand outside any namespace.
Q_DECLARE_METATYPE(Thrown)
Q_DECLARE_METATYPE(std::optional<ErrorPlace>)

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
        // A message that already ends in a stop must not gain a second one.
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
        // toStdString encodes as UTF-8, so the accents row also checks that the text is decoded as
        // UTF-8 on its way to the box.
        const bool ok = runHandler(&window, [&] { throwOne(kind, message.toStdString()); });
        QVERIFY(!ok);
        QVERIFY(box.shown());
        QCOMPARE(box.text(), shown);
        QCOMPARE(box.icon(), QMessageBox::Critical);
        // The caption is the program file's name: this test program's.
        QCOMPARE(box.title(), QString("errorbox_test"));
        // The error ends with the box: the window that ran the handler stays open and usable.
        QVERIFY(window.isVisible() && window.isEnabled());
    }

    // The message stays the box's text; where the error arose is the informative text below it.
    void showsWhereTheErrorArose_data() {
        QTest::addColumn<std::optional<ErrorPlace>>("place");
        QTest::addColumn<QString>("informative");
        QTest::newRow("no place") << std::optional<ErrorPlace>() << QString();
        QTest::newRow("formula line")
            << std::optional(ErrorPlace::formulaLine(2, "sin(x")) << "Hiba helye: 2. sor: sin(x";
        // The formula has 58 + 5 = 63 characters, of which 60 are shown before the ellipsis. Á is
        // the 60th and takes two bytes in UTF-8, bytes 60 and 61, so a cut at 60 bytes would split
        // it.
        QTest::newRow("long formula line")
            << std::optional(ErrorPlace::formulaLine(10, std::string(58, '1') + "+ÁX+1"))
            << QString::fromUtf8("Hiba helye: 10. sor: ") + QString(58, '1') +
                   QString::fromUtf8("+Á…");
        QTest::newRow("interval start")
            << std::optional(ErrorPlace::inputBox(Box::Edit2)) << "Hiba helye: intervallum eleje";
        QTest::newRow("value range high")
            << std::optional(ErrorPlace::inputBox(Box::Edit6))
            << QString::fromUtf8("Hiba helye: y értéktartomány felső határa");
    }
    void showsWhereTheErrorArose() {
        QFETCH(std::optional<ErrorPlace>, place);
        QFETCH(QString, informative);
        QWidget window;
        window.show();
        QString text;
        QString shownInformative;
        OnModal reader([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            text = box->text();
            shownInformative = box->informativeText();
            // Answering the box ends its modal loop and lets runHandler return; both texts are
            // copied before that.
            box->button(QMessageBox::Ok)->click();
        });
        const bool ok = runHandler(&window, [&] {
            zentorak::ZeroDivideError error;
            // Without a place setPlace is not called, which is the row that expects an empty
            // informative text.
            if (place) error.setPlace(*place);
            throw error;
        });
        QVERIFY(!ok);
        QVERIFY(reader.acted());
        // The place must not leak into the main text, which is the same for every row.
        QCOMPARE(text, QString("Floating point division by zero."));
        QCOMPARE(shownInformative, informative);
    }

    void aHandlerThatSucceedsShowsNothing() {
        QWidget window;
        window.show();
        ErrorBoxWatch box;
        int runs = 0;
        QVERIFY(runHandler(&window, [&] { ++runs; }));
        // The count shows that the handler ran exactly once, which the returned true alone would
        // not prove.
        QCOMPARE(runs, 1);
        QVERIFY(!box.shown());
    }
};

QTEST_MAIN(ErrorBoxTest)
#include "errorbox_test.moc"
