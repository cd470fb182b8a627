#include "engine/blocktrig.h"

#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/operators.h"
#include "engine/vectorlanes.h"

// The four-at-a-time way, and why its results can be trusted.
//
// 1. The angle. In radians it is the sample r itself. In degrees the extended path stores
//    a = RN53(P), P = RN64(RN64(r / 180) * pi64), pi64 being pi rounded to 64 bits (|pi64 - pi|
//    <= 2^-63): |P - r pi/180| <= (2^-64 + 2^-64.6 + 2^-64) |P| (1 + 2^-62) < 2^-62.5 |P|.
//    Here hi + lo = r (D1 + D2), D1 + D2 = pi/180 to 2^-110 relative, with hi = RN(r D1), its
//    error r D1 - hi exact by a fused multiply-add, and lo rounded once (2^-105 |hi|): hi + lo
//    lies within 2^-103 |hi| of r pi/180. So P lies within m = 2^-61 |hi| of hi + lo, and where
//    hi + (lo - m) and hi + (lo + m) round to the same double, so does P (rounding to nearest
//    is monotone; the rounding of lo -/+ m, 2^-53 of a value below 2^-51 |hi|, is within the
//    margin): a is that double. Samples below 2^-960 in magnitude are left out, so that no
//    product here is subnormal and the fused error is exact.
//
// 2. The reduction. k = RN(a 256/pi) (a fused multiply-add with 1.5 * 2^52 rounds it to a whole
//    number, |k| < 2^27 for |a| <= 2^20), and r* = a - k pi/256 with pi/256 = Q1 + Q2 + Q3 + t,
//    the parts the nearest doubles in turn, |t| < 2^-170. |r*| <= pi/512 (1 + 2^-25) < 0.006136.
//      y1 = a - k Q1 by a fused multiply-add is exact: both a and k Q1 are whole multiples of
//      2^-60 (|a| >= 2^-7.4 when k != 0, and Q1's last bit is 2^-59), and |y1| < 2^-7.3, so y1
//      has at most 53 significant bits.
//      k Q2 = prod + perr exactly (a fused multiply-add gives perr); y1 - prod = s + e exactly
//      (Knuth's two-sum); lo = (e - perr) - RN(k Q3) rounds three times; rh + rl = s + lo
//      exactly (two-sum). |e| <= 2^-53 |s|, |perr| <= 2^-53 |k Q2| < |k| 2^-113, |k Q3| <
//      |k| 2^-116, so rh + rl lies within 2^-104 |rh| + |k| 2^-165 of r*, and |rl| <= 2^-53 |rh|.
//    A change of the angle by d changes sin and cos by at most |d|.
//
// 3. The value. With A + B r for sin(k pi/256 + r) = A cos r + B sin r, A = sin(j pi/256) and
//    B = cos(j pi/256) = sin((j + 128) pi/256), j = k (sine) or k + 128 (cosine, as
//    cos x = sin(x + pi/2)), both from a table of sin(j pi/256), j mod 512, as hi + lo within
//    2^-106 relative (MPFR, correctly rounded):
//      cos r - 1 = cm = z(-1/2 + z(1/24 - z/720)) - rh rl, z = rh^2: the terms left out are below
//      r^8/8! < 2^-74 and rl^2/2 < 2^-120; computed in double, cm is within 2^-65.5 of its value
//      (|cm| < 1.9e-5, four roundings of 2^-53 relative).
//      sin r - r = sm = rh z(-1/6 + z(1/120 - z/5040)) - z rl / 2: left out r^9/9! < 2^-77 |r|;
//      |sm| < 6.3e-6 |r|, within 2^-65.5 |r|.
//    The result is th + small: th + terr = A_hi + B_hi rh exactly (fused product error perr2 and
//    two-sum terr), small = A_hi cm + B_hi sm + (terr + perr2) + (B_hi rl + B_lo rh + A_lo), the
//    products A_lo cm and B_lo sm (below 2^-68 relative) left out. Every term of small is below
//    2^-15 max(|A|, |B r|), and small rounds five times: within 2^-66 max(|A|, |B r|). Where
//    A = 0 (a multiple of pi) the result is about B r; elsewhere j pi/256 lies at least pi/256
//    from a multiple of pi and the angle at least pi/512 (1 - 2^-25), so the result is more than
//    0.49 |A| (sin(pi/512) / sin(pi/256) is the least ratio). So, with the table's and the
//    angle's errors,
//    th + small lies within kQuickBound = 2^-62 |th| (four times the sum) + |k| 2^-164 of the
//    true value.
//
// 4. The rounding test. sinl and cosl are within kLibraryBound = 2^-61 of the true value
//    (fasttrig.h). So the library's result lies within 2^-62 + 2^-61 of |th + small|, less than
//    2^-60 |th| once the rounding of small -/+ the bound (2^-53 of 2^-14 |th|) and |th| against the
//    true magnitude (2^-14) are counted. Where th + (small - bound) and th + (small + bound)
//    round to the same double, that is the double the extended path stores.

namespace zentorak::blocktrig {
namespace {

using namespace vectorlanes;

constexpr int kTableSize = 512;     // j pi/256 for j mod 512: a whole turn
constexpr int kTableMask = kTableSize - 1;
constexpr int kQuarterTurn = 128;   // sin(x + pi/2) = cos x
constexpr unsigned kTableStepLog2 = 8;  // steps of pi/256

// sin(j pi/256) as hi + lo.
struct SineTable {
    alignas(64) double hi[kTableSize];
    alignas(64) double lo[kTableSize];
    SineTable();
};

SineTable::SineTable() {
    constexpr mpfr_prec_t kBits = 320;
    mpfr_t turns, sine, rest;
    mpfr_init2(turns, kBits);
    mpfr_init2(sine, kBits);
    mpfr_init2(rest, kBits);
    for (int j = 0; j < kTableSize; ++j) {
        mpfr_set_si(turns, j, MPFR_RNDN);
        mpfr_div_2ui(turns, turns, kTableStepLog2, MPFR_RNDN);  // j / 256, exact
        mpfr_sinpi(sine, turns, MPFR_RNDN);                    // sin(j pi / 256)
        hi[j] = mpfr_get_d(sine, MPFR_RNDN);
        mpfr_sub_d(rest, sine, hi[j], MPFR_RNDN);
        lo[j] = mpfr_get_d(rest, MPFR_RNDN);
    }
    mpfr_clear(turns);
    mpfr_clear(sine);
    mpfr_clear(rest);
    // The table may be built on a worker thread: its caches would die unfreed with it.
    mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
}

const SineTable& sineTable() {
    static const SineTable table;
    return table;
}

// pi/180 = kDegreeHi + kDegreeLo within 2^-110 relative.
constexpr double kDegreeHi = 0x1.1df46a2529d39p-6;
constexpr double kDegreeLo = 0x1.5c1d8becdd291p-62;
constexpr double kDegreeMargin = 0x1p-61;
constexpr double kSmallestSample = 0x1p-960;

// pi/256 = kQ1 + kQ2 + kQ3 + t, |t| < 2^-170; 256/pi to double precision.
constexpr double kQ1 = 0x1.921fb54442d18p-7;
constexpr double kQ2 = 0x1.1a62633145c07p-61;
constexpr double kQ3 = -0x1.f1976b7ed8fbcp-117;
constexpr double kStepsPerRadian = 0x1.45f306dc9c883p+6;
constexpr double kRoundingShift = 0x1.8p52;
constexpr double kLargestAngle = 0x1p20;
constexpr double kSmallestAngle = 0x1p-1000;
constexpr double kSmallestResult = 0x1p-1000;  // no subnormal result is kept

// The error bounds of section 3 and 4: relative to th, and per unit of k.
constexpr double kQuickBound = 0x1p-62;
constexpr double kTestBound = 0x1p-60;
constexpr double kReductionBoundPerStep = 0x1p-164;

// Sections 1 to 4 for four samples r: sin or cos of their angles.
struct TrigQuad {
    __m256d th, small, bound;  // section 3's value and bound, for the tests
    Quad result;
};

// Section 1: degrees to the stored angle.
ZENTORAK_VECTOR inline Quad angleFromDegrees(__m256d r) {
    const __m256d d1 = _mm256_set1_pd(kDegreeHi);
    const __m256d hi = _mm256_mul_pd(r, d1);
    const __m256d e = _mm256_fmsub_pd(r, d1, hi);
    const __m256d lo = _mm256_fmadd_pd(r, _mm256_set1_pd(kDegreeLo), e);
    const Quad angle =
        roundedIfSure(hi, lo, _mm256_mul_pd(magnitude(hi), _mm256_set1_pd(kDegreeMargin)));
    return {angle.value, _mm256_and_pd(angle.kept, within(r, kSmallestSample, DBL_MAX))};
}

// Sections 2 to 4: sin a, or cos a when quarterTurns is kQuarterTurn.
ZENTORAK_VECTOR inline TrigQuad sineOf(__m256d a, int quarterTurns) {
    const SineTable& table = sineTable();
    const __m256d shifted =
        _mm256_fmadd_pd(a, _mm256_set1_pd(kStepsPerRadian), _mm256_set1_pd(kRoundingShift));
    const __m256d k = _mm256_sub_pd(shifted, _mm256_set1_pd(kRoundingShift));
    // The low bits of the shifted value are k's, in two's complement.
    const __m256i steps = _mm256_castpd_si256(shifted);
    const __m256i mask = _mm256_set1_epi64x(kTableMask);
    const __m256i j =
        _mm256_and_si256(_mm256_add_epi64(steps, _mm256_set1_epi64x(quarterTurns)), mask);
    const __m256i jb =
        _mm256_and_si256(_mm256_add_epi64(j, _mm256_set1_epi64x(kQuarterTurn)), mask);

    // r* = a - k pi/256 as rh + rl.
    const __m256d y1 = _mm256_fnmadd_pd(k, _mm256_set1_pd(kQ1), a);
    const __m256d q2 = _mm256_set1_pd(kQ2);
    const __m256d prod = _mm256_mul_pd(k, q2);
    const __m256d perr = _mm256_fmsub_pd(k, q2, prod);
    __m256d s, e;
    twoSum(y1, _mm256_sub_pd(_mm256_setzero_pd(), prod), s, e);
    const __m256d lo =
        _mm256_sub_pd(_mm256_sub_pd(e, perr), _mm256_mul_pd(k, _mm256_set1_pd(kQ3)));
    __m256d rh, rl;
    twoSum(s, lo, rh, rl);

    const __m256d aHi = _mm256_i64gather_pd(table.hi, j, 8);
    const __m256d aLo = _mm256_i64gather_pd(table.lo, j, 8);
    const __m256d bHi = _mm256_i64gather_pd(table.hi, jb, 8);
    const __m256d bLo = _mm256_i64gather_pd(table.lo, jb, 8);

    const __m256d z = _mm256_mul_pd(rh, rh);
    // cos r - 1 and sin r - r.
    __m256d pc = _mm256_fmadd_pd(z, _mm256_set1_pd(-1.0 / 720), _mm256_set1_pd(1.0 / 24));
    pc = _mm256_fmadd_pd(z, pc, _mm256_set1_pd(-0.5));
    const __m256d cm = _mm256_fmsub_pd(z, pc, _mm256_mul_pd(rh, rl));
    __m256d ps = _mm256_fmadd_pd(z, _mm256_set1_pd(-1.0 / 5040), _mm256_set1_pd(1.0 / 120));
    ps = _mm256_fmadd_pd(z, ps, _mm256_set1_pd(-1.0 / 6));
    const __m256d sm = _mm256_fmsub_pd(_mm256_mul_pd(rh, z), ps,
                                       _mm256_mul_pd(_mm256_set1_pd(0.5), _mm256_mul_pd(z, rl)));

    // A + B r + A cm + B sm.
    const __m256d p = _mm256_mul_pd(bHi, rh);
    const __m256d perr2 = _mm256_fmsub_pd(bHi, rh, p);
    __m256d th, terr;
    twoSum(aHi, p, th, terr);
    const __m256d cross = _mm256_fmadd_pd(bHi, rl, _mm256_fmadd_pd(bLo, rh, aLo));
    const __m256d small = _mm256_fmadd_pd(
        aHi, cm, _mm256_fmadd_pd(bHi, sm, _mm256_add_pd(_mm256_add_pd(terr, perr2), cross)));

    const __m256d reduction =
        _mm256_mul_pd(magnitude(k), _mm256_set1_pd(kReductionBoundPerStep));
    const Quad result = roundedIfSure(
        th, small, _mm256_fmadd_pd(magnitude(th), _mm256_set1_pd(kTestBound), reduction));
    const __m256d kept =
        _mm256_and_pd(_mm256_and_pd(result.kept, within(result.value, kSmallestResult, DBL_MAX)),
                      within(a, kSmallestAngle, kLargestAngle));
    return {th, small, _mm256_fmadd_pd(magnitude(th), _mm256_set1_pd(kQuickBound), reduction),
            {result.value, kept}};
}

template <int quarterTurns>
ZENTORAK_VECTOR int trigQuad(bool radian, const double*, const double* r, double* out) {
    const __m256d samples = _mm256_loadu_pd(r);
    Quad angle{samples, _mm256_castsi256_pd(_mm256_set1_epi64x(-1))};
    if (!radian) angle = angleFromDegrees(samples);
    const Quad result = sineOf(angle.value, quarterTurns).result;
    _mm256_storeu_pd(out, result.value);
    return lanesOf(_mm256_and_pd(angle.kept, result.kept));
}

ZENTORAK_VECTOR Enclosure enclosureInLanes(double a, bool cosine) {
    const TrigQuad q = sineOf(_mm256_set1_pd(a), cosine ? kQuarterTurn : 0);
    return {true, firstLane(q.th), firstLane(q.small), firstLane(q.bound)};
}

ZENTORAK_VECTOR bool degreesInLanes(double r, double& angle) {
    const Quad q = angleFromDegrees(_mm256_set1_pd(r));
    angle = firstLane(q.value);
    return (lanesOf(q.kept) & 1) != 0;
}

}  // namespace

// The left operand is not read: the right one stands in for it.
void sineBlock(bool radian, const double*, const double* r, double* out, Fault* faults,
               std::size_t count) {
    evaluateByQuads<trigQuad<0>, ops::sine>(radian, r, r, out, faults, count);
}

void cosineBlock(bool radian, const double*, const double* r, double* out, Fault* faults,
                 std::size_t count) {
    evaluateByQuads<trigQuad<kQuarterTurn>, ops::cosine>(radian, r, r, out, faults, count);
}

std::size_t quickSamples(bool cosine, bool radian, const double* r, std::size_t count) {
    return cosine ? countAnswered<trigQuad<kQuarterTurn>>(radian, r, r, count)
                  : countAnswered<trigQuad<0>>(radian, r, r, count);
}

Enclosure enclosureOf(double a, bool cosine) {
    const double m = std::fabs(a);
    if (!vectorlanes::available() || !(m >= kSmallestAngle && m <= kLargestAngle)) return {};
    return enclosureInLanes(a, cosine);
}

bool quickDegreesToAngle(double r, double& angle) {
    return vectorlanes::available() && degreesInLanes(r, angle);
}

}  // namespace zentorak::blocktrig
