/*
 * Converts the two box texts to numbers; it neither orders the bounds nor compares them.
 */
#include "view/xinterval.h"

#include "runtime/numtext.h"

namespace zentorak {

XInterval parseXInterval(const std::string& lowerText, const std::string& upperText) {
    XInterval interval;
    interval.X1 = strToFloat(upperText);
    interval.X0 = strToFloat(lowerText);
    return interval;
}

}  // namespace zentorak
