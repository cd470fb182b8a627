#pragma once
// The analysis of what the boxes hold: the formula box's text (one formula a line, numbered as
// the plot numbers them), the interval's two texts, and the angle unit.

#include <optional>
#include <string>

#include "analysis/analysis.h"
#include "runtime/errors.h"

namespace zentorak {

// An input the analysis cannot take: the engine's message, and the formula line (from 1) when
// it arose in one.
class AnalysisInputError : public Error {
  public:
    AnalysisInputError(std::string message, std::optional<int> line)
        : Error(std::move(message)), line_(line) {}
    std::optional<int> line() const { return line_; }

  private:
    std::optional<int> line_;
};

// Reads the interval as the plot reads it (and orders it), then analyses every formula line.
// Raises AnalysisInputError for a box that holds no number or a line that is no formula; an
// operation without value (a division by 0, ln of 0) is no error here but part of the analysis.
Analysis analyseBoxes(const std::string& formulas, const std::string& from, const std::string& to,
                      bool radian, const AnalysisLimits& limits = {});

}  // namespace zentorak
