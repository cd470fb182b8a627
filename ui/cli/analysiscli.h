#pragma once
// --analysis FILE: the function analysis of a plot document's formulas and interval, as JSON,
// into FILE (written atomically) or, for "-", onto standard output.

#include <QString>

#include "document/plotfile.h"

namespace zentorak {

// Returns the exit status: 0 when written, 1 after a message on standard error for a line that
// is no formula (with its line number), a box that holds no number, or a file not written.
int writeAnalysis(const PlotDocument& document, const QString& file);

}  // namespace zentorak
