// Where an error arose, in words for the user, and the messages filled in with their text.

#include "runtime/errorplace.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/errors.h"
#include "runtime/messages.h"

namespace zentorak {
namespace {

TEST(PlaceText, NamesTheBoxOrTheLineWithItsText) {
    struct Row {
        ErrorPlace place;
        std::string text;
    };
    // Only a line with no characters at all is called empty; one of two blanks is shown as it
    // stands after the colon. Line numbers appear exactly as they were given, with nothing added.
    const Row rows[] = {
        {ErrorPlace::formulaLine(2, "sin(x"), "Hiba helye: 2. sor: sin(x"},
        {ErrorPlace::formulaLine(1, ""), "Hiba helye: 1. sor (üres sor)"},
        {ErrorPlace::formulaLine(12, "  "), "Hiba helye: 12. sor:   "},
        {ErrorPlace::inputBox(Box::Edit2), "Hiba helye: intervallum eleje"},
        {ErrorPlace::inputBox(Box::Edit3), "Hiba helye: intervallum vége"},
        {ErrorPlace::inputBox(Box::Edit4), "Hiba helye: ábrázolt mennyiség"},
        {ErrorPlace::inputBox(Box::Edit5), "Hiba helye: y értéktartomány alsó határa"},
        {ErrorPlace::inputBox(Box::Edit6), "Hiba helye: y értéktartomány felső határa"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(placeText(row.place), row.text);
    }
}

// Sixty characters are shown whole; past them the line is cut and "…" added, never inside a
// character of several bytes.
TEST(ShortenedLine, KeepsSixtyCharactersAndMarksTheCut) {
    const std::string sixty(60, 'x');
    struct Row {
        std::string line;
        std::string shown;
    };
    // The limit counts characters, not bytes. In UTF-8 "é" takes two bytes, so 59 x and "éé" make
    // 61 characters in 63 bytes, and the cut falls after the first "é", at byte 61. Sixty lone
    // lead bytes, which are not valid UTF-8, come back whole.
    const Row rows[] = {
        {"", ""},
        {sixty, sixty},
        {sixty + "y", sixty + "…"},
        {std::string(59, 'x') + "éé", std::string(59, 'x') + "é…"},
        {std::string(60, '\xC3') + "", std::string(60, '\xC3')},
        {"ő" + std::string(59, 'x') + "ő", "ő" + std::string(59, 'x') + "…"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(shortenedLine(row.line), row.shown) << row.line;
    }
}

// Since the first place wins, code further out can offer a broader place without overwriting the
// more exact one set nearer the fault. The place is kept apart from what(), which still returns
// the bare message.
TEST(ErrorPlace, TheFirstPlaceGivenStaysAndTheMessageIsUnchanged) {
    FormulaError error(messages::kOperatorMissing);
    EXPECT_FALSE(error.place().has_value());
    error.setPlace(ErrorPlace::formulaLine(3, "2(x)"));
    error.setPlace(ErrorPlace::inputBox(Box::Edit4));
    EXPECT_EQ(error.place(), ErrorPlace::formulaLine(3, "2(x)"));
    EXPECT_STREQ(error.what(), "Invalid formula: operator missing");
}

// An empty text leaves the quotes around nothing. The inserted text is not searched again, so a
// file name that itself contains %s comes through unaltered.
TEST(Messages, TheTextTakesThePlaceOfPercentS) {
    EXPECT_EQ(messages::withText(messages::kNotAFloat, "2..5"),
              "'2..5' is not a valid floating point value");
    EXPECT_EQ(messages::withText(messages::kNotAnInteger, ""), "'' is not a valid integer value");
    EXPECT_EQ(messages::withText(messages::kPropertyOutOfRange, "QProgressBar"),
              "QProgressBar property out of range");
    EXPECT_EQ(messages::withText(messages::kCannotOpenFile, "%s.bmp"), "Cannot open file %s.bmp");
}

}  // namespace
}  // namespace zentorak
