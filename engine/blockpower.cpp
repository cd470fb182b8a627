#include "engine/blockpower.h"

#include <cmath>
#include <cstdint>

#include "engine/operators.h"
#include "engine/vectorlanes.h"

// Why a kept result is the logarithm route's double. For a whole n from 1 to 8, |base|^n is
// formed as ph + pl by n - 1 exact steps: h = ph |base| with its error by a fused multiply-add,
// pl |base| + that error rounded once (2^-104 of the product a step), then a two-sum; so ph + pl
// lies within 2^-100 |ph| of |base|^n while no step leaves the normal range (the result is
// asked to lie between 2^-900 and 2^1000, and the steps run monotonically towards it). The
// logarithm route lies within (3 L + 2) 2^-63 of |base|^n, L = n (|e| + 1) ln 2 with e the
// base's binary exponent (quickWholePower's bound, taken twice over for safety as there). Where
// ph + (pl -/+ the sum of both) round to the same double, so does the route's value.

namespace zentorak::blockpower {
namespace {

using vectorlanes::Quad;

constexpr double kLn2 = 0.6931471805599453;
constexpr double kProductBound = 0x1p-96;
constexpr double kSmallestResult = 0x1p-900;
constexpr double kLargestResult = 0x1p1000;
constexpr double kTwoTo52 = 0x1p52;
constexpr int kExponentBias = 1022;  // frexp's: |base| = m 2^e with m in [0.5, 1)

ZENTORAK_VECTOR int powerQuad(bool, const double* l, const double* r, double* out) {
    const double first = r[0];
    if (!(first >= 1 && first <= ops::kMaxQuickExponent) || first != std::floor(first)) return 0;
    const int n = static_cast<int>(first);
    const __m256d sameExponent =
        _mm256_cmp_pd(_mm256_loadu_pd(r), _mm256_set1_pd(first), _CMP_EQ_OQ);
    const __m256d base = _mm256_loadu_pd(l);
    const __m256d b = vectorlanes::magnitude(base);

    __m256d ph = b;
    __m256d pl = _mm256_setzero_pd();
    for (int step = 1; step < n; ++step) {
        const __m256d h = _mm256_mul_pd(ph, b);
        pl = _mm256_fmadd_pd(pl, b, _mm256_fmsub_pd(ph, b, h));
        ph = h;
    }
    vectorlanes::twoSum(ph, pl, ph, pl);

    // e from the exponent bits (b has no sign bit): the biased exponent as a double, less 1022.
    const __m256i biased = _mm256_srli_epi64(_mm256_castpd_si256(b), 52);
    const __m256d twoTo52 = _mm256_set1_pd(kTwoTo52);
    const __m256d e = _mm256_sub_pd(
        _mm256_sub_pd(
            _mm256_castsi256_pd(_mm256_or_si256(biased, _mm256_castpd_si256(twoTo52))),
            twoTo52),
        _mm256_set1_pd(kExponentBias));
    const __m256d logBound = _mm256_mul_pd(_mm256_set1_pd(n * kLn2),
                                           _mm256_add_pd(vectorlanes::magnitude(e),
                                                         _mm256_set1_pd(1)));
    const __m256d route = _mm256_mul_pd(
        _mm256_fmadd_pd(_mm256_set1_pd(3), logBound, _mm256_set1_pd(2)), _mm256_set1_pd(0x1p-63));
    const __m256d bound = _mm256_mul_pd(
        vectorlanes::magnitude(ph),
        _mm256_fmadd_pd(_mm256_set1_pd(2), route, _mm256_set1_pd(kProductBound)));
    const Quad power = vectorlanes::roundedIfSure(ph, pl, bound);
    // An odd power keeps the base's sign.
    const __m256d sign =
        _mm256_and_pd(base, _mm256_set1_pd(n % 2 != 0 ? -0.0 : 0.0));
    _mm256_storeu_pd(out, _mm256_or_pd(power.value, sign));
    return vectorlanes::lanesOf(_mm256_and_pd(
        _mm256_and_pd(power.kept, sameExponent),
        vectorlanes::within(power.value, kSmallestResult, kLargestResult)));
}

}  // namespace

void toPowerBlock(bool radian, const double* l, const double* r, double* out, Fault* faults,
                  std::size_t count) {
    vectorlanes::evaluateByQuads<powerQuad, ops::toPower>(radian, l, r, out, faults, count);
}

std::size_t quickPowers(const double* bases, const double* exponents, std::size_t count) {
    return vectorlanes::countAnswered<powerQuad>(false, bases, exponents, count);
}

}  // namespace zentorak::blockpower
