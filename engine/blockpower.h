#pragma once
// "^" over a block of samples, four at a time on processors with AVX2 and FMA: a whole exponent
// from 1 to 8 by exact double-double products, each kept only where it provably is the double
// that the logarithm route stores (operators.h). Every other sample goes the one-sample way.

#include <cstddef>

#include "runtime/fpenv.h"

namespace zentorak::blockpower {

// The language table's block evaluation of "^": l ^ r.
void toPowerBlock(bool radian, const double* l, const double* r, double* out, Fault* faults,
                  std::size_t count);

// For the tests: how many of the powers bases[i] ^ exponents[i] the four-at-a-time way answers.
std::size_t quickPowers(const double* bases, const double* exponents, std::size_t count);

}  // namespace zentorak::blockpower
