#pragma once
// Four samples at a time, on processors with AVX2 and FMA: the block loop that hands quads of
// operands to a kernel and sends every sample whose result the kernel cannot vouch for the
// one-sample way, and the double-double helpers the kernels share. The kernels are compiled for
// AVX2 and FMA alone (ZENTORAK_VECTOR) and run only where the processor has them; elsewhere the
// block is the one-sample loop.

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstddef>

#include "runtime/fpenv.h"

#define ZENTORAK_VECTOR __attribute__((target("avx2,fma")))

namespace zentorak::vectorlanes {

inline bool available() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    }();
    return has;
}

inline constexpr std::size_t kLanes = 4;

// The one-sample evaluation (the language table's EvaluateOne).
using OneSample = double (*)(bool radian, double l, double r, Fault& fault);
// Four samples' operands to four results; answers the lanes whose result stands, bit i for lane
// i. Never faults: a lane that would is left out.
using QuadKernel = int (*)(bool radian, const double* l, const double* r, double* out);

// Hands l and r to visit(first index, samples in the quad, left, right) a quad at a time, the last
// one padded with ones. Every quad's operands are copied before visit runs, so that visit may
// write over l or r.
template <class Visit>
void forEachQuad(const double* l, const double* r, std::size_t count, Visit visit) {
    for (std::size_t i = 0; i < count; i += kLanes) {
        const std::size_t n = std::min(kLanes, count - i);
        double left[kLanes] = {1, 1, 1, 1};
        double right[kLanes] = {1, 1, 1, 1};
        std::copy_n(l + i, n, left);
        std::copy_n(r + i, n, right);
        visit(i, n, left, right);
    }
}

// A block evaluation (the language table's EvaluateBlock): the kernel's results where they stand,
// the one-sample way for the other samples, each keeping its first fault.
template <QuadKernel kernel, OneSample one>
void evaluateByQuads(bool radian, const double* l, const double* r, double* out, Fault* faults,
                     std::size_t count) {
    if (!available()) {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = one(radian, l[i], r[i], faults[i]);
        return;
    }
    forEachQuad(l, r, count,
                [&](std::size_t i, std::size_t n, const double* left, const double* right) {
                    double results[kLanes];
                    const int kept = kernel(radian, left, right, results);
                    for (std::size_t lane = 0; lane < n; ++lane) {
                        out[i + lane] = (kept >> lane & 1) != 0
                                            ? results[lane]
                                            : one(radian, left[lane], right[lane], faults[i + lane]);
                    }
                });
}

// How many of the samples the kernel answers for (0 without AVX2 and FMA).
template <QuadKernel kernel>
std::size_t countAnswered(bool radian, const double* l, const double* r, std::size_t count) {
    if (!available()) return 0;
    std::size_t answered = 0;
    forEachQuad(l, r, count,
                [&](std::size_t, std::size_t n, const double* left, const double* right) {
                    double results[kLanes];
                    const auto kept = static_cast<unsigned>(kernel(radian, left, right, results));
                    answered += static_cast<std::size_t>(std::popcount(kept & ((1u << n) - 1)));
                });
    return answered;
}

// Four values, and which of them stand (all ones in a lane that does).
struct Quad {
    __m256d value;
    __m256d kept;
};

ZENTORAK_VECTOR inline __m256d magnitude(__m256d x) {
    return _mm256_andnot_pd(_mm256_set1_pd(-0.0), x);
}
// Lanes whose magnitude lies in [low, high]; never a NaN's.
ZENTORAK_VECTOR inline __m256d within(__m256d x, double low, double high) {
    const __m256d m = magnitude(x);
    return _mm256_and_pd(_mm256_cmp_pd(m, _mm256_set1_pd(low), _CMP_GE_OQ),
                         _mm256_cmp_pd(m, _mm256_set1_pd(high), _CMP_LE_OQ));
}
// s + e = a + b exactly (Knuth's two-sum).
ZENTORAK_VECTOR inline void twoSum(__m256d a, __m256d b, __m256d& s, __m256d& e) {
    s = _mm256_add_pd(a, b);
    const __m256d bb = _mm256_sub_pd(s, a);
    e = _mm256_add_pd(_mm256_sub_pd(a, _mm256_sub_pd(s, bb)), _mm256_sub_pd(b, bb));
}
// Where hi + (lo - bound) and hi + (lo + bound) round to the same double: that double, kept.
// Every value within bound of hi + lo rounds to it (rounding to nearest is monotone), provided
// bound covers the rounding of lo -/+ bound too.
ZENTORAK_VECTOR inline Quad roundedIfSure(__m256d hi, __m256d lo, __m256d bound) {
    const __m256d low = _mm256_add_pd(hi, _mm256_sub_pd(lo, bound));
    const __m256d high = _mm256_add_pd(hi, _mm256_add_pd(lo, bound));
    return {low, _mm256_cmp_pd(low, high, _CMP_EQ_OQ)};
}
ZENTORAK_VECTOR inline int lanesOf(__m256d kept) {
    return _mm256_movemask_pd(kept);
}
ZENTORAK_VECTOR inline double firstLane(__m256d x) {
    return _mm256_cvtsd_f64(x);
}

}  // namespace zentorak::vectorlanes
