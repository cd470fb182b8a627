#pragma once
// Sine and cosine over a block of samples, four at a time in double-double arithmetic with fused
// multiply-adds, for processors that have AVX2 and FMA. Every result is kept only where it
// provably is the double that the extended path stores (sinl or cosl of the converted angle,
// rounded once); every other sample, and every sample on other processors, goes the one-sample
// way (operators.h), so the doubles and the faults are those of evaluating sample by sample.

#include <cstddef>

#include "runtime/fpenv.h"

namespace zentorak::blocktrig {

// The language table's block evaluations of sin and cos (the left operand is not read).
void sineBlock(bool radian, const double* l, const double* r, double* out, Fault* faults,
               std::size_t count);
void cosineBlock(bool radian, const double* l, const double* r, double* out, Fault* faults,
                 std::size_t count);

// For the tests and the differential run: how many of r[0..count) the four-at-a-time way answers
// for sin (cos when cosine); 0 on processors without AVX2 and FMA.
std::size_t quickSamples(bool cosine, bool radian, const double* r, std::size_t count);

// For the tests: what the four-at-a-time way makes of one angle a (in radians, a double), before
// the rounding test: the value is hi + small, within bound of the true sin a (cos a when
// cosine). answered is false where the way does not apply (a not finite, |a| beyond its range
// or too small, or the processor without AVX2 and FMA).
struct Enclosure {
    bool answered = false;
    double hi = 0;
    double small = 0;
    double bound = 0;
};
Enclosure enclosureOf(double a, bool cosine);

// For the tests: the angle that degrees r convert to, the four-at-a-time way; false where the
// quick conversion cannot be sure of the extended path's double.
bool quickDegreesToAngle(double r, double& angle);

}  // namespace zentorak::blocktrig
