#include "analysis/isolation.h"

#include <algorithm>
#include <cmath>

namespace zentorak {
namespace {

double magnitude(double lo, double hi) {
    return std::max(1.0, std::min(std::fabs(lo), std::fabs(hi)));
}

// The midpoint of [lo, hi] as a double strictly inside, or NaN when there is none.
double splitPoint(double lo, double hi) {
    const double m = lo + (hi - lo) / 2;
    return m > lo && m < hi ? m : std::nan("");
}

ulong binomial(int n, int j) {
    ulong result = 1;
    for (int i = 1; i <= j; ++i)
        result = result * static_cast<ulong>(n - j + i) / static_cast<ulong>(i);
    return result;
}

// The sign of f^(k) where the jet holds it (the coefficient differs from it by k! > 0).
Sign coefficientSign(const Jet& jet, int k) {
    return signOf(jet.c() + k);
}

// Undecided intervals are split down to a few units in the last place: next to a pole or near
// 0 the enclosures tighten only when the interval is narrow against its distance from it.
bool worthSplitting(double lo, double hi) {
    const double width = hi - lo;
    if (width > 0x1p-49 * magnitude(lo, hi)) return true;
    const bool awayFromZero = lo > 0 || hi < 0;
    return awayFromZero && width > 0x1p-49 * std::min(std::fabs(lo), std::fabs(hi));
}

// The signs of f^(k) and f^(k+1) over [lo, hi] from their Taylor forms about m.
struct TaylorSigns {
    Sign value = Sign::Unknown;
    Sign slope = Sign::Unknown;
};

// f^(j)(m + t) / j! = sum over i of C(i, j) c_i(m) t^(i-j), the last term with c_top taken
// over [lo, hi] (Lagrange's remainder); the sign of f^(j) is that of this sum.
Sign taylorSign(const Jet& atMiddle, const Jet& overAll, int j, int top, const arb_t offset,
                long precision) {
    Ball sum, term, power;
    arb_one(power);
    for (int i = j; i <= top; ++i) {
        arb_set(term, (i < top ? atMiddle : overAll).c() + i);
        arb_mul_ui(term, term, binomial(i, j), precision);
        arb_addmul(sum, term, power, precision);
        arb_mul(power, power, offset, precision);
    }
    return signOf(sum);
}

TaylorSigns taylorSigns(JetProgram& program, int k, double lo, double m, double hi) {
    const int derivatives = program.derivatives();
    const int top = static_cast<int>(kJetLength) - 1;
    program.setDerivatives(top);
    TaylorSigns signs;
    Jet overAll;
    overAll.assign(program.over(lo, hi));
    const Jet& atMiddle = program.at(m);
    if (overAll.smooth() && atMiddle.smooth()) {
        const long precision = program.precision();
        // t over [lo - m, hi - m], the differences exact.
        Ball offset;
        arf_t a, b, middle;
        arf_init(a);
        arf_init(b);
        arf_init(middle);
        arf_set_d(middle, m);
        arf_set_d(a, lo);
        arf_sub(a, a, middle, ARF_PREC_EXACT, ARF_RND_DOWN);
        arf_set_d(b, hi);
        arf_sub(b, b, middle, ARF_PREC_EXACT, ARF_RND_UP);
        arb_set_interval_arf(offset, a, b, precision);
        arf_clear(a);
        arf_clear(b);
        arf_clear(middle);
        signs.value = taylorSign(atMiddle, overAll, k, top, offset, precision);
        if (k + 1 < top) signs.slope = taylorSign(atMiddle, overAll, k + 1, top, offset, precision);
    }
    program.setDerivatives(derivatives);
    return signs;
}

class Isolator {
  public:
    Isolator(JetProgram& program, int k, long limit, std::size_t maxRoots, Isolation& out)
        : program_(program), k_(k), limit_(limit), maxRoots_(maxRoots), out_(out) {
        program_.setDerivatives(k_ + 1);
    }

    void run(double lo, double hi) {
        if (program_.evaluations() >= limit_ || out_.roots.size() >= maxRoots_) {
            out_.unresolved.push_back({lo, hi, Sign::Unknown});
            return;
        }
        const Jet& jet = program_.over(lo, hi);
        if (!jet.smooth()) {  // the ball came out wider than the piece it lies in
            splitOrGiveUp(lo, hi);
            return;
        }
        const Sign value = coefficientSign(jet, k_);
        if (known(value)) {
            addRun(lo, hi, value);
            return;
        }
        if (value == Sign::Zero) {  // f^(k) is 0 at every point of [lo, hi]
            addRun(lo, hi, Sign::Zero);
            return;
        }
        const Sign slope = k_ + 1 < kJetLength ? coefficientSign(jet, k_ + 1) : Sign::Unknown;
        const bool cancels = cancelsAway(jet, lo, hi);
        if (decideWhereMonotone(lo, hi, slope)) return;
        if (cancels && decideByTaylorForm(lo, hi, slope)) return;
        if (decideByExactEnd(lo, hi)) return;
        splitOrGiveUp(lo, hi);
    }

  private:
    void addRun(double lo, double hi, Sign sign) { out_.runs.push_back({lo, hi, sign}); }

    void addRoot(double lo, double hi, RootEvent::Kind kind) {
        const std::size_t index = out_.runs.size();
        if (!out_.roots.empty()) {
            RootEvent& last = out_.roots.back();
            const bool sameExact = kind == RootEvent::Kind::Exact &&
                                   last.kind == RootEvent::Kind::Exact && last.lo == lo &&
                                   last.runIndex == index;
            if (sameExact) return;
            // Neighbouring unknown blocks are one block.
            if (kind == RootEvent::Kind::Unknown && last.kind == RootEvent::Kind::Unknown &&
                last.hi == lo && last.runIndex == index) {
                last.hi = hi;
                return;
            }
        }
        out_.roots.push_back({lo, hi, kind, index});
    }

    Sign signAt(double x) { return coefficientSign(program_.at(x), k_); }

    // f^(k) strictly monotone on [lo, hi]: its signs at the ends decide.
    bool decideWhereMonotone(double lo, double hi, Sign slope) {
        if (!known(slope)) return false;
        const Sign atLo = signAt(lo);
        const Sign atHi = signAt(hi);
        if (atLo == Sign::Zero) {
            addRoot(lo, lo, RootEvent::Kind::Exact);
            addRun(lo, hi, slope);
            return true;
        }
        if (atHi == Sign::Zero) {
            addRun(lo, hi, opposite(slope));
            addRoot(hi, hi, RootEvent::Kind::Exact);
            return true;
        }
        if (!known(atLo) || !known(atHi)) return false;
        if (atLo == atHi) {
            addRun(lo, hi, atLo);
            return true;
        }
        const Span zero = refineZero(program_, k_, lo, hi, atLo);
        const double middle = zero.lo + (zero.hi - zero.lo) / 2;
        addRun(lo, middle, atLo);
        addRoot(zero.lo, zero.hi,
                zero.lo == zero.hi ? RootEvent::Kind::Exact : RootEvent::Kind::Refined);
        addRun(middle, hi, atHi);
        return true;
    }

    // The enclosure of f^(k) is far wider than f^(k+1) lets f^(k) change over [lo, hi]: its
    // terms cancel, and only there may a Taylor form do better. Elsewhere (a wide interval
    // over many zeros) it would cost evaluations for nothing.
    bool cancelsAway(const Jet& jet, double lo, double hi) const {
        if (k_ + 1 >= kJetLength) return false;
        mag_t slope;
        mag_init(slope);
        arb_get_mag(slope, jet.c() + k_ + 1);
        const double change = (k_ + 1) * mag_get_d(slope) * ((hi - lo) / 2);
        mag_clear(slope);
        return change < mag_get_d(arb_radref(jet.c() + k_));
    }

    // Where the plain enclosures cancel badly (next to a removable hole, as (x^2-4)/(x-2) has
    // at 2), the Taylor forms about the midpoint decide far sooner: only their last term is
    // taken over the whole interval.
    bool decideByTaylorForm(double lo, double hi, Sign slope) {
        const double m = splitPoint(lo, hi);
        if (std::isnan(m)) return false;
        const TaylorSigns taylor = taylorSigns(program_, k_, lo, m, hi);
        if (known(taylor.value)) {
            addRun(lo, hi, taylor.value);
            return true;
        }
        return !known(slope) && decideWhereMonotone(lo, hi, taylor.slope);
    }

    // f^(k) vanishes exactly at an end of [lo, hi] that settles it (orderAt).
    bool decideByExactEnd(double lo, double hi) {
        for (const bool atLo : {true, false}) {
            const double p = atLo ? lo : hi;
            Sign left = Sign::Unknown, right = Sign::Unknown;
            if (!orderAt(program_, k_, p, lo, hi, left, right)) continue;
            if (atLo) {
                addRoot(p, p, RootEvent::Kind::Exact);
                addRun(lo, hi, right);
            } else {
                addRun(lo, hi, left);
                addRoot(p, p, RootEvent::Kind::Exact);
            }
            return true;
        }
        return false;
    }

    // A tiny block: its simplest double may be the exact zero.
    bool decideBySimplestPoint(double lo, double hi) {
        const double p = simplestDouble(lo, hi);
        if (p == lo || p == hi) return false;  // the ends were tried
        Sign left = Sign::Unknown, right = Sign::Unknown;
        if (!orderAt(program_, k_, p, lo, hi, left, right)) return false;
        addRun(lo, p, left);
        addRoot(p, p, RootEvent::Kind::Exact);
        addRun(p, hi, right);
        return true;
    }

    void splitOrGiveUp(double lo, double hi) {
        const double m = splitPoint(lo, hi);
        if (!worthSplitting(lo, hi) || std::isnan(m)) {
            if (!decideBySimplestPoint(lo, hi)) addRoot(lo, hi, RootEvent::Kind::Unknown);
            return;
        }
        run(lo, m);
        run(m, hi);
    }

    JetProgram& program_;
    int k_;
    long limit_;
    std::size_t maxRoots_;
    Isolation& out_;
};

}  // namespace

double tinyWidth(double lo, double hi) {
    return 0x1p-45 * magnitude(lo, hi);
}

double refinedWidth(double lo, double hi) {
    return 0x1p-47 * magnitude(lo, hi);
}

void isolateZeros(JetProgram& program, int k, double lo, double hi, long evaluationLimit,
                  std::size_t maxRoots, Isolation& out) {
    Isolator(program, k, evaluationLimit, maxRoots, out).run(lo, hi);
}

namespace {

bool orderWithAllDerivatives(JetProgram& program, int k, double p, double lo, double hi, Sign& left,
                             Sign& right) {
    const Jet& point = program.at(p);
    if (signOf(point.c() + k) != Sign::Zero) return false;
    int vanishing = 1;  // the derivatives from k+1 up that are exactly 0 at p, and one more
    while (k + vanishing < kJetLength && signOf(point.c() + k + vanishing) == Sign::Zero)
        ++vanishing;
    const Jet& ball = program.over(lo, hi);
    if (!ball.smooth()) return false;
    for (int j = 1; j <= vanishing && k + j < kJetLength; ++j) {
        const Sign s = signOf(ball.c() + k + j);
        if (!known(s)) continue;
        right = s;
        left = j % 2 == 0 ? s : opposite(s);
        return true;
    }
    return false;
}

}  // namespace

bool orderAt(JetProgram& program, int k, double p, double lo, double hi, Sign& left, Sign& right) {
    const int derivatives = program.derivatives();
    program.setDerivatives(3);
    const bool decided = orderWithAllDerivatives(program, k, p, lo, hi, left, right);
    program.setDerivatives(derivatives);
    return decided;
}

Span refineZero(JetProgram& program, int k, double lo, double hi, Sign signAtLo) {
    program.setDerivatives(k + 1);
    const long precision = program.precision();
    Ball valueAtMiddle, step, ball;
    for (int iteration = 0; iteration < 200 && hi - lo > refinedWidth(lo, hi); ++iteration) {
        const double m = splitPoint(lo, hi);
        if (std::isnan(m)) break;
        arb_set(valueAtMiddle, program.at(m).c() + k);
        const Sign s = signOf(valueAtMiddle);
        if (s == Sign::Zero) return {m, m};
        if (!known(s)) break;  // the working precision cannot tell
        // The zero lies on the side of m where the sign differs.
        if (s == signAtLo)
            lo = m;
        else
            hi = m;
        // Newton: zero in m - g(m) / g'(X), with g'/g the ratio (k+1) c[k+1] / c[k].
        if (hi - lo <= refinedWidth(lo, hi)) break;
        arb_set(step, program.over(lo, hi).c() + k + 1);
        arb_mul_ui(step, step, static_cast<ulong>(k + 1), precision);
        arb_div(step, valueAtMiddle, step, precision);
        arb_set_d(ball, m);
        arb_sub(ball, ball, step, precision);
        if (!arb_is_finite(ball)) continue;
        lo = std::max(lo, lowerDouble(ball));
        hi = std::min(hi, upperDouble(ball));
    }
    // A zero at a short double is found exactly (f^(k) is monotone here, so it is the one).
    const double p = simplestDouble(lo, hi);
    if (signOf(program.at(p).c() + k) == Sign::Zero) return {p, p};
    return {lo, hi};
}

}  // namespace zentorak
