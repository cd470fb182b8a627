#pragma once
// The points of an analysis that the plot marks: zeros, extrema and inflection points where the
// curve passes, and the poles, each with the read-out of that exact point.

#include <string>
#include <vector>

namespace zentorak {

struct Analysis;

enum class MarkKind { Zero, Extremum, Inflection, Pole };

struct MarkedPoint {
    int line = 0;  // the formula line (from 1): the curve's colour
    MarkKind kind = MarkKind::Zero;
    double x = 0;         // where the mark stands: within the point's enclosure
    double y = 0;         // the value there (none for a pole)
    std::string readOut;  // "min: x = 1, y = -2"
};

// The marked points of every formula line of the analysis, which must be of these lines and
// angle unit (the inflection points' values are evaluated anew over their enclosures).
std::vector<MarkedPoint> markedPoints(const Analysis& analysis);

}  // namespace zentorak
