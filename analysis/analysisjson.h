#pragma once
// The analysis as JSON, format "zentorak-analysis 1": every number with 17 significant digits,
// so that it reads back as the same double.

#include <string>

#include "analysis/analysis.h"

namespace zentorak {

std::string analysisJson(const Analysis& analysis);

}  // namespace zentorak
