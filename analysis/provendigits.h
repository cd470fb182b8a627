#pragma once
// A number known only as an enclosure [lo, hi], written with just the digits that the enclosure
// proves: every number of the enclosure rounds to the text shown.

#include <string>

namespace zentorak {

// The most significant digits on which lo and hi round alike (trailing zeros dropped); failing
// that, the most decimal places on which they round alike ("0" for a tiny enclosure of zero);
// failing that, the enclosure itself, "[lo; hi]". A single number (lo == hi) is written with
// the fewest digits that read back as it. NaN gives "?".
std::string provenDigits(double lo, double hi);

}  // namespace zentorak
