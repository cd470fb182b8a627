#pragma once
// The X interval of the interval boxes, as numbers.

#include <string>

namespace zentorak {

// The X interval that the sampling run has written back, lower bound first.
struct XInterval {
    double X0 = 0;
    double X1 = 0;
};

// The interval of the two interval box texts. The upper bound is read first, as the renderer
// and the read-out both read them, so that two bad boxes report the upper one. Raises the
// conversion errors of strToFloat.
XInterval parseXInterval(const std::string& lowerText, const std::string& upperText);

}  // namespace zentorak
