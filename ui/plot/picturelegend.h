#pragma once
// The legend drawn into a picture (the command line's --legend): a white box in the top right
// corner with each formula line after a stroke of its curve's colour, the text in that colour
// too. Lines that do not fit the picture's height are left out; long lines are shortened.

#include <QImage>
#include <string>
#include <vector>

namespace zentorak {

// Draws the legend of lines (formula line i is curve i + 1) into picture, in the application's
// font. Draws nothing for no lines or a picture too small for one line.
void drawPictureLegend(QImage& picture, const std::vector<std::string>& lines);

}  // namespace zentorak
