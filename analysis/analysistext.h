#pragma once
// The analysis as Hungarian text: one section for every formula line, then the intersections.
// Every number shows only the digits that its enclosure proves.

#include <string>
#include <vector>

#include "analysis/analysis.h"

namespace zentorak {

struct AnalysisSection {
    int line = 0;  // the formula line (from 1); 0 for the intersections
    std::string title;
    std::vector<std::string> rows;
};

std::vector<AnalysisSection> analysisSections(const Analysis& analysis);

// The sections as plain text: each title, its rows indented below it, a blank line between.
std::string analysisText(const std::vector<AnalysisSection>& sections);

// One point as its read-out: "x = 1", or "x ≈ 1 (nem bizonyított)" when unproven.
std::string pointText(const PointOfInterest& point);

// An extremum's read-out: "min: x = 1, y = -2".
std::string extremumText(const Extremum& extremum);

}  // namespace zentorak
