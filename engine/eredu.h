#pragma once
// Postfix evaluation with the extended-precision numerics and the floating-point faults.

#include "engine/soru.h"

namespace zentorak {

// Computes the formula; trigonometric functions take radians when radian is true, else degrees.
// Raises the floating-point errors, and FormulaError for a queue that is no expression: an
// operator short of operands, operands left over without an operator, or no token at all.
// The queue is empty afterwards.
double evaluate(bool radian, Sor& postfix);

}  // namespace zentorak
