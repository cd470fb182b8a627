#pragma once
// The plot window's keys for keeping and sharing its picture, the plot bitmap exactly as drawn
// (plotWidth x plotHeight): Ctrl+S saves it through a file dialog (PNG, BMP or JPEG by the
// name's extension), Ctrl+C copies it to the clipboard, Ctrl+P prints it through the print
// dialog, scaled to fit the page with its aspect ratio kept.

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

#include "runtime/messages.h"

class QPainter;
class QPrinter;

namespace zentorak {

// The save dialog's caption (its text is null-terminated) and suggested name, for the window
// and its tests.
inline constexpr const char* kSavePictureCaption = messages::windows::kSavePictureCaption.data();
inline constexpr const char* kDefaultPictureName = "zentorak.png";

// Adds the three keys to plotWindow; picture() gives the bitmap at the moment of the key press.
void installPlotExport(QWidget* plotWindow, std::function<QImage()> picture);

// Prints picture on one page of printer, as large as the page allows with its aspect ratio
// kept, at the page's top left. Raises FileError when the printer cannot start.
void printPicture(QPrinter& printer, const QImage& picture);

// Draws picture into area as large as it fits with its aspect ratio kept, at area's top left.
void drawPictureFitted(QPainter& painter, const QRect& area, const QImage& picture);

// The name the save dialog offers: "zentorak.png" in the folder a picture was last saved to
// (the current folder at first; remembered for the run only).
QString suggestedPicturePath();

}  // namespace zentorak
