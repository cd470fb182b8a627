#pragma once
// Every text that the user can see in an error message, in one place. The English messages are
// the platform's own texts and stay byte for byte as they are; "%s" marks where withText puts the
// text that failed. The Hungarian texts say where an error arose (see placeText) and what is
// wrong with a file.

#include <string>
#include <string_view>

namespace zentorak::messages {

// A formula whose tokens make no expression.
inline constexpr std::string_view kOperandMissing = "Invalid formula: operand missing";
inline constexpr std::string_view kOperatorMissing = "Invalid formula: operator missing";
inline constexpr std::string_view kNothingToEvaluate = "Invalid formula: nothing to evaluate";

// The floating-point faults that are raised instead of producing inf or NaN.
inline constexpr std::string_view kZeroDivide = "Floating point division by zero";
inline constexpr std::string_view kInvalidOperation = "Invalid floating point operation";
inline constexpr std::string_view kOverflow = "Floating point overflow";

// Texts that are not numbers of the required kind.
inline constexpr std::string_view kNotAFloat = "'%s' is not a valid floating point value";
inline constexpr std::string_view kNotAnInteger = "'%s' is not a valid integer value";

inline constexpr std::string_view kOutOfMemory = "Out of memory";

// An interval (%s: its ends) too narrow for the sample count: the step between samples is
// smaller than any double.
inline constexpr std::string_view kStepTooSmall =
    "Az intervallum (%s) túl szűk ennyi mintához: a lépésköz nulla lenne";

// The windows' errors: a control that refuses a value (%s is the control's class name), and the
// blank picture file.
inline constexpr std::string_view kPropertyOutOfRange = "%s property out of range";
inline constexpr std::string_view kCannotOpenFile = "Cannot open file %s";
inline constexpr std::string_view kBitmapNotValid = "Bitmap image is not valid";

// Files that cannot be read or written. The system's reason for a failed write stands where
// "%s" is; the file's name follows each text.
namespace files {
inline constexpr std::string_view kFolder = "Ez egy mappa, nem fájl: ";
inline constexpr std::string_view kNotRegularForWriting = "Nem közönséges fájl, nem írom felül: ";
inline constexpr std::string_view kNotRegularForReading = "Nem közönséges fájl, nem olvasom: ";
inline constexpr std::string_view kCannotWrite = "A fájl nem írható (%s): ";
inline constexpr std::string_view kCannotOpen = "A fájl nem nyitható meg: ";
inline constexpr std::string_view kCannotRead = "A fájl nem olvasható: ";
inline constexpr std::string_view kUnknownPictureFormat =
    "Ismeretlen képformátum (png, bmp vagy jpg lehet): ";
// The reason of a write that failed without a word from the system (an encoder gave up).
inline constexpr std::string_view kWriteFailed = "az adatok nem írhatók ki";
inline constexpr std::string_view kCannotPrint = "A nyomtatás nem indítható el";
}  // namespace files


// The question before the boxes are replaced while they hold changes not saved, and its buttons.
namespace unsaved {
inline constexpr std::string_view kQuestion =
    "A képletek vagy a beállítások megváltoztak a legutóbbi megnyitás vagy mentés óta. "
    "Menti őket, mielőtt a rajzfájl megnyílik?";
inline constexpr std::string_view kSave = "Mentés";
inline constexpr std::string_view kDiscard = "Elvetés";
inline constexpr std::string_view kCancel = "Mégse";
}  // namespace unsaved

// pattern with its "%s" replaced by text.
std::string withText(std::string_view pattern, std::string_view text);

// Where an error arose, shown below the message: "Hiba helye: 2. sor: sin(x".
namespace place {
inline constexpr std::string_view kPrefix = "Hiba helye: ";
inline constexpr std::string_view kLine = ". sor";  // after the line number
inline constexpr std::string_view kLineTextSeparator = ": ";
inline constexpr std::string_view kEmptyLine = " (üres sor)";
inline constexpr std::string_view kShortened = "…";
inline constexpr std::string_view kIntervalStart = "intervallum eleje";
inline constexpr std::string_view kIntervalEnd = "intervallum vége";
inline constexpr std::string_view kSampleCount = "ábrázolt mennyiség";
inline constexpr std::string_view kRangeLow = "y értéktartomány alsó határa";
inline constexpr std::string_view kRangeHigh = "y értéktartomány felső határa";
}  // namespace place

// A plot file's content that cannot be read.
namespace plotfile {
inline constexpr std::string_view kTooLarge = "A fájl túl nagy: legfeljebb %s MiB lehet";
inline constexpr std::string_view kBinary = "A fájl nem szöveg: bináris adatot tartalmaz";
inline constexpr std::string_view kNotUtf8 = "A fájl nem érvényes UTF-8 szöveg";
inline constexpr std::string_view kTruncated = "A rajzfájl csonka: hiányzik a \"formulas:\" sor";
// A line's fault follows "A rajzfájl N. sora ".
inline constexpr std::string_view kLine = "A rajzfájl %s. sora ";
inline constexpr std::string_view kNotKeyValue = "hibás: \"kulcs = érték\" kell";
inline constexpr std::string_view kUnknownKey = "ismeretlen kulcsot ad meg: ";
inline constexpr std::string_view kRepeatedKey = "ismét megadja ezt a kulcsot: ";
inline constexpr std::string_view kBadValue = "hibás értéket ad meg: ";

// A version this program does not read; known is the one it reads.
inline std::string unknownVersion(std::string_view version, std::string_view known) {
    return "A rajzfájl változata ismeretlen: \"" + std::string(version) + "\" (ez a program az " +
           std::string(known) + ". változatot olvassa)";
}
}  // namespace plotfile

// The command line's usage errors; the offending text follows a text that ends in ": ".
namespace cli {
inline constexpr std::string_view kUnknownOption = "ismeretlen kapcsoló: ";
inline constexpr std::string_view kUnexpectedArgument = "váratlan argumentum: ";
inline constexpr std::string_view kOneFileOnly = "csak egy fájl adható meg: ";
inline constexpr std::string_view kEmptyOutputName = "a kimeneti fájl neve üres";
inline constexpr std::string_view kUnknownOutputFormat =
    "--output: ismeretlen képformátum (png, bmp vagy jpg lehet): ";
inline constexpr std::string_view kRadianAndDegree = "a --radian és a --degree kizárja egymást";
// %s is the largest side allowed; the size as typed follows.
inline constexpr std::string_view kBadSize = "--size: SZÉLESSÉGxMAGASSÁG kell, 1 és %s között: ";
inline constexpr std::string_view kBadLabels = "--labels: egész szám kell: ";
inline constexpr std::string_view kSameOutputFile = "a --output és a --csv ugyanaz a fájl: ";
inline constexpr std::string_view kPlotOptionsNeedOutput =
    "a rajz kapcsolói csak --output vagy --csv mellett használhatók";
inline constexpr std::string_view kNothingToPlot =
    "nincs mit rajzolni: adj meg egy FILE-t vagy -e képletet";
// The help text's frame: %1 is the program's name.
inline constexpr std::string_view kUsage = "Használat: %1 [kapcsolók]";
inline constexpr std::string_view kAbout =
    "\nFüggvényábrázoló program. Argumentumok nélkül megnyitja a főablakot.\n\nKapcsolók:\n";
inline constexpr std::string_view kArguments = "\nArgumentumok:\n";
inline constexpr std::string_view kHelpOption = "Kiírja ezt a súgót, és kilép.";
inline constexpr std::string_view kVersionOption = "Kiírja a program verzióját, és kilép.";
// Usage errors that name the option as typed, or the value given, in place of %s.
inline constexpr std::string_view kMissingValue = "hiányzik a %s értéke";
inline constexpr std::string_view kUnexpectedValue = "a %s után nem állhat érték";
inline constexpr std::string_view kTooFewSamples = "--samples: legalább 1 kell: %s";
inline constexpr std::string_view kLabelCount = "--labels: 1 és 200 között kell: %s";
inline constexpr std::string_view kEmptyInterval =
    "a --from és a --to ugyanaz a szám, az intervallum üres: %s";
inline constexpr std::string_view kBothOnStandardOutput =
    "a --csv és az --analysis nem írhat egyszerre a szabványos kimenetre";
inline constexpr std::string_view kLegendWithoutPicture =
    "a --legend csak --output mellett használható";
inline constexpr std::string_view kWindowWithFileAndFormulas =
    "ablakban vagy egy FILE-t, vagy -e képleteket lehet megnyitni, a kettőt együtt nem";
}  // namespace cli

// The windows' titles, labels and file dialogs.
namespace windows {
inline constexpr std::string_view kHelpTitle = "Zentorak súgó";
inline constexpr std::string_view kAboutTitle = "A Zentorak névjegye";
// %1 the version, %2 the licence, %3 Qt's version.
inline constexpr std::string_view kAboutText =
    "<p><b>Zentorak</b> %1</p>"
    "<p>Egyváltozós függvények ábrázolása.</p>"
    "<p>Licenc: %2</p>"
    "<p>Qt %3</p>";
inline constexpr std::string_view kFunctionNamesTitle = "függvény nevek";
inline constexpr std::string_view kLabelCountLabel = "Értéksürüsség kiírása";
inline constexpr std::string_view kPlotWidthLabel = "Függvény ablak szélessége";
inline constexpr std::string_view kPlotHeightLabel = "Függvény ablak magassága";
inline constexpr std::string_view kAutoRangeLabel = "Automatikus y érték ábrázolás";
inline constexpr std::string_view kSampleCountLabel = "Ábrázolt mennyiség:";
inline constexpr std::string_view kSavePlotCaption = "Rajz mentése";
inline constexpr std::string_view kOpenPlotCaption = "Rajz megnyitása";
inline constexpr std::string_view kPlotFileFilter =
    "Zentorak rajz (*.zplot);;Szövegfájl (*.txt);;Minden fájl (*)";
inline constexpr std::string_view kSavePictureCaption = "Kép mentése";
inline constexpr std::string_view kPictureFileFilter =
    "PNG kép (*.png);;BMP kép (*.bmp);;JPEG kép (*.jpg *.jpeg)";
}  // namespace windows

}  // namespace zentorak::messages
