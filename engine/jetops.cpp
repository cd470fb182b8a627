// The rigorous forms of the formula language (jetform.h) with Arb's power series: every
// coefficient is an enclosure over the whole ball, outward rounded by Arb. Where the formula may
// be undefined or broken, the flags say so and the derivatives are marked indeterminate.

#include <arb_poly.h>

#include <algorithm>

#include "engine/jet.h"
#include "engine/jetform.h"

namespace zentorak {

Jet::Jet() {
    for (arb_struct& k : coefficients_)
        arb_init(&k);
    arb_init(critical);
}

Jet::~Jet() {
    for (arb_struct& k : coefficients_)
        arb_clear(&k);
    arb_clear(critical);
}

void Jet::assign(const Jet& other) {
    _arb_vec_set(coefficients_, other.coefficients_, kJetLength);
    arb_set(critical, other.critical);
    hasCritical = other.hasCritical;
    defined = other.defined;
    breaks = other.breaks;
    at = other.at;
}

void Jet::setConstant(double value) {
    _arb_vec_zero(coefficients_, kJetLength);
    arb_set_d(coefficients_, value);
    defined = Definedness::Everywhere;
    breaks = 0;
    hasCritical = false;
}

void Jet::setVariable(const arb_t ball) {
    _arb_vec_zero(coefficients_, kJetLength);
    arb_set(coefficients_, ball);
    arb_one(coefficients_ + 1);
    defined = Definedness::Everywhere;
    breaks = 0;
    hasCritical = false;
}

namespace jetops {
namespace {

constexpr long L = kJetLength;

// A scratch series freed when it goes out of scope.
class Series {
  public:
    Series() : v_(_arb_vec_init(L)) {}
    ~Series() { _arb_vec_clear(v_, L); }
    Series(const Series&) = delete;
    Series& operator=(const Series&) = delete;
    operator arb_ptr() { return v_; }
    operator arb_srcptr() const { return v_; }

  private:
    arb_ptr v_;
};

bool nonZero(const arb_t a) {
    return arb_is_finite(a) && !arb_contains_zero(a);
}

// A step that does not vary over the ball (its value may still be a ball, as 1/3 is).
bool isConstant(const JetContext& context, const Jet& j) {
    return j.smooth() && _arb_vec_is_zero(j.c() + 1, context.length - 1);
}

// The flags of a step from its operands' (r alone for a function). False when the step is
// undefined everywhere and nothing is left to compute.
bool startFrom(const Jet* l, const Jet& r, Jet& out) {
    out.hasCritical = false;
    out.defined = r.defined;
    out.breaks = r.breaks;
    out.at = r.at;
    if (l != nullptr) {
        out.defined = std::max(out.defined, l->defined);
        if (l->breaks == 1 && r.breaks == 0) out.at = l->at;
        out.breaks = std::min(l->breaks + r.breaks, kManyBreaks);
    }
    if (out.defined == Definedness::Nowhere) {
        _arb_vec_indeterminate(out.c(), L);
        return false;
    }
    return true;
}

// Derivatives are only worth anything where the step is smooth on the whole ball.
void finish(Jet& out) {
    if (!out.smooth()) _arb_vec_indeterminate(out.c() + 1, L - 1);
}

// A pole taken in by a step that need not keep |f| unbounded becomes a mere hole.
void keepUnbounded(Jet& out, bool keeps) {
    if (out.breaks != 1 || keeps) return;
    if (out.at.kind == BreakKind::Pole) out.at.kind = BreakKind::Hole;
    if (out.at.kind == BreakKind::EdgePole) out.at.kind = BreakKind::EdgeOpen;
}

// The bounded partner of a broken operand keeps a pole a pole: the other operand is smooth,
// finite (and, for a product or quotient, away from zero).
bool keepsPoleWith(const Jet& partner, bool needsNonZero) {
    return partner.breaks == 0 && arb_is_finite(partner.c()) &&
           (!needsNonZero || !arb_contains_zero(partner.c()));
}
const Jet& partnerOf(const Jet& l, const Jet& r) {
    return l.breaks == 1 ? r : l;
}

void noteCritical(arb_srcptr critical, Jet& out) {
    arb_set(out.critical, critical);
    out.hasCritical = true;
}

// The step's own critical argument (a series) vanishes somewhere in the ball: one break there
// when the argument is smooth and strictly monotone and the operands have no break of their own.
void breakAt(const JetContext& context, arb_srcptr critical, bool criticalSmooth, BreakKind kind,
             Jet& out) {
    if (kind != BreakKind::Kink && kind != BreakKind::Jump && kind != BreakKind::EdgeClosed)
        out.defined = std::max(out.defined, Definedness::Maybe);
    if (out.defined == Definedness::Everywhere && kind == BreakKind::EdgeClosed)
        out.defined = Definedness::Maybe;
    if (out.breaks == 0 && criticalSmooth && nonZero(critical + 1)) {
        out.breaks = 1;
        out.at = {context.instruction, kind, arb_is_positive(critical + 1) != 0};
    } else {
        out.breaks = kManyBreaks;
    }
}

// The angle as the trigonometric series take it: radians as they are, degrees as turns of pi
// (x/180), so that sin, cos, tg and ctg of whole multiples of 90 degrees come out exact.
void angleOf(const JetContext& context, const Jet& r, arb_ptr angle) {
    _arb_vec_set(angle, r.c(), L);
    if (context.radian) return;
    arb_t degreesPerTurn;
    arb_init(degreesPerTurn);
    arb_set_ui(degreesPerTurn, 180);
    _arb_vec_scalar_div(angle, angle, context.length, degreesPerTurn, context.precision);
    arb_clear(degreesPerTurn);
}

void sinCosOf(const JetContext& context, const Jet& r, arb_ptr s, arb_ptr c) {
    Series angle;
    angleOf(context, r, angle);
    if (context.radian)
        _arb_poly_sin_cos_series(s, c, angle, context.length, context.length, context.precision);
    else
        _arb_poly_sin_cos_pi_series(s, c, angle, context.length, context.length, context.precision);
}

// A quotient series num/den whose den may vanish in the ball (tg, ctg, cth).
void quotientWithPoles(const JetContext& context, arb_srcptr num, arb_srcptr den,
                       bool denominatorSmooth, Jet& out) {
    noteCritical(den, out);
    if (nonZero(den)) {
        _arb_poly_div_series(out.c(), num, context.length, den, context.length, context.length,
                             context.precision);
        return;
    }
    _arb_vec_indeterminate(out.c(), L);
    breakAt(context, den, denominatorSmooth, nonZero(num) ? BreakKind::Pole : BreakKind::Hole, out);
}

}  // namespace

void plus(const JetContext& context, const Jet& l, const Jet& r, Jet& out) {
    if (!startFrom(&l, r, out)) return;
    _arb_poly_add(out.c(), l.c(), context.length, r.c(), context.length, context.precision);
    keepUnbounded(out, keepsPoleWith(partnerOf(l, r), false));
    finish(out);
}

void minus(const JetContext& context, const Jet& l, const Jet& r, Jet& out) {
    if (!startFrom(&l, r, out)) return;
    _arb_poly_sub(out.c(), l.c(), context.length, r.c(), context.length, context.precision);
    keepUnbounded(out, keepsPoleWith(partnerOf(l, r), false));
    finish(out);
}

void times(const JetContext& context, const Jet& l, const Jet& r, Jet& out) {
    if (!startFrom(&l, r, out)) return;
    _arb_poly_mullow(out.c(), l.c(), context.length, r.c(), context.length, context.length,
                     context.precision);
    keepUnbounded(out, keepsPoleWith(partnerOf(l, r), true));
    finish(out);
}

// Division by zero is undefined; the plot's substitute value plays no part here.
void over(const JetContext& context, const Jet& l, const Jet& r, Jet& out) {
    if (!startFrom(&l, r, out)) return;
    noteCritical(r.c(), out);
    if (arb_is_zero(r.c())) {
        out.defined = Definedness::Nowhere;
        _arb_vec_indeterminate(out.c(), L);
        return;
    }
    if (nonZero(r.c())) {
        _arb_poly_div_series(out.c(), l.c(), context.length, r.c(), context.length, context.length,
                             context.precision);
        keepUnbounded(out, l.breaks == 1 && keepsPoleWith(r, true));
        finish(out);
        return;
    }
    _arb_vec_indeterminate(out.c(), L);
    const bool numeratorAway = l.breaks == 0 && nonZero(l.c());
    breakAt(context, r.c(), r.smooth(), numeratorAway ? BreakKind::Pole : BreakKind::Hole, out);
}

namespace {

// base ^ n for a whole constant n: a polynomial for n > 0; for n <= 0 base = 0 is undefined.
void wholePower(const JetContext& context, const Jet& base, long n, Jet& out) {
    const long p = context.precision;
    noteCritical(base.c(), out);
    const bool baseAway = nonZero(base.c());
    if (n > 0 || baseAway) {
        Series power;
        _arb_poly_pow_ui_trunc_binexp(power, base.c(), context.length,
                                      static_cast<ulong>(n < 0 ? -n : n), context.length, p);
        if (n >= 0)
            _arb_vec_set(out.c(), power, L);
        else
            _arb_poly_inv_series(out.c(), power, context.length, context.length, p);
        keepUnbounded(out, n > 0);
        finish(out);
        return;
    }
    if (arb_is_zero(base.c())) {
        out.defined = Definedness::Nowhere;
        _arb_vec_indeterminate(out.c(), L);
        return;
    }
    _arb_vec_indeterminate(out.c(), L);
    breakAt(context, base.c(), base.smooth(), n == 0 ? BreakKind::Hole : BreakKind::Pole, out);
}

// 0 ^ e for a constant e > 0 is 0; every value of base^e for base in [0, hi] lies in [0, hi^e].
void powerFromZero(const JetContext& context, const Jet& base, const Jet& exponent, Jet& out) {
    arb_t top;
    arb_init(top);
    arf_t upper;
    arf_init(upper);
    arb_get_ubound_arf(upper, base.c(), context.precision);
    if (arf_sgn(upper) < 0) arf_zero(upper);
    arb_set_arf(top, upper);
    arb_pow(top, top, exponent.c(), context.precision);
    arb_zero(out.c());
    arb_union(out.c(), out.c(), top, context.precision);
    arf_clear(upper);
    arb_clear(top);
}

}  // namespace

// x^y: for x > 0 always; for x < 0 only where y is whole; for x = 0 only where y > 0.
void toPower(const JetContext& context, const Jet& l, const Jet& r, Jet& out) {
    if (!startFrom(&l, r, out)) return;
    const long p = context.precision;
    const bool constantExponent = isConstant(context, r);
    if (constantExponent && arb_is_int(r.c()) && arf_cmpabs_2exp_si(arb_midref(r.c()), 20) < 0) {
        wholePower(context, l, arf_get_si(arb_midref(r.c()), ARF_RND_NEAR), out);
        return;
    }
    noteCritical(l.c(), out);
    if (arb_is_positive(l.c())) {
        _arb_poly_pow_series(out.c(), l.c(), context.length, r.c(), context.length, context.length,
                             p);
        keepUnbounded(out, false);
        finish(out);
        return;
    }
    _arb_vec_indeterminate(out.c(), L);
    if (!constantExponent || arb_contains_int(r.c())) {
        // A varying exponent is whole only at single points, and a ball around a whole number
        // may or may not be one: nothing is decided here.
        out.defined = std::max(out.defined, Definedness::Maybe);
        out.breaks = kManyBreaks;
        return;
    }
    const bool exponentPositive = arb_is_positive(r.c());
    if (arb_is_negative(l.c()) || (arb_is_zero(l.c()) && !exponentPositive)) {
        out.defined = Definedness::Nowhere;
        return;
    }
    if (exponentPositive) {
        powerFromZero(context, l, r, out);
        breakAt(context, l.c(), l.smooth(), BreakKind::EdgeClosed, out);
    } else {
        breakAt(context, l.c(), l.smooth(), BreakKind::EdgePole, out);
    }
}

void sine(const JetContext& context, const Jet&, const Jet& r, Jet& out) {
    if (!startFrom(nullptr, r, out)) return;
    Series c;
    sinCosOf(context, r, out.c(), c);
    keepUnbounded(out, false);
    finish(out);
}

void cosine(const JetContext& context, const Jet&, const Jet& r, Jet& out) {
    if (!startFrom(nullptr, r, out)) return;
    Series s;
    sinCosOf(context, r, s, out.c());
    keepUnbounded(out, false);
    finish(out);
}

void tangent(const JetContext& context, const Jet&, const Jet& r, Jet& out) {
    if (!startFrom(nullptr, r, out)) return;
    Series s, c;
    sinCosOf(context, r, s, c);
    keepUnbounded(out, false);
    quotientWithPoles(context, s, c, r.smooth(), out);
    finish(out);
}

void cotangent(const JetContext& context, const Jet&, const Jet& r, Jet& out) {
    if (!startFrom(nullptr, r, out)) return;
    Series s, c;
    sinCosOf(context, r, s, c);
    keepUnbounded(out, false);
    quotientWithPoles(context, c, s, r.smooth(), out);
    finish(out);
}

void absolute(const JetContext& context, const Jet&, const Jet& r, Jet& out) {
    if (!startFrom(nullptr, r, out)) return;
    noteCritical(r.c(), out);
    keepUnbounded(out, true);
    if (nonZero(r.c()) || context.branch != 0) {
        const bool negative = nonZero(r.c()) ? arb_is_negative(r.c()) : context.branch < 0;
        if (negative)
            _arb_vec_neg(out.c(), r.c(), L);
        else
            _arb_vec_set(out.c(), r.c(), L);
        finish(out);
        return;
    }
    arb_abs(out.c(), r.c());
    breakAt(context, r.c(), r.smooth(), BreakKind::Kink, out);
    finish(out);
}

void naturalLog(const JetContext& context, const Jet&, const Jet& r, Jet& out) {
    if (!startFrom(nullptr, r, out)) return;
    noteCritical(r.c(), out);
    keepUnbounded(out, false);
    if (arb_is_positive(r.c())) {
        _arb_poly_log_series(out.c(), r.c(), context.length, context.length, context.precision);
        finish(out);
        return;
    }
    _arb_vec_indeterminate(out.c(), L);
    if (arb_is_nonpositive(r.c())) {
        out.defined = Definedness::Nowhere;
        return;
    }
    breakAt(context, r.c(), r.smooth(), BreakKind::EdgePole, out);
}

void sign(const JetContext& context, const Jet&, const Jet& r, Jet& out) {
    if (!startFrom(nullptr, r, out)) return;
    noteCritical(r.c(), out);
    keepUnbounded(out, false);
    _arb_vec_zero(out.c(), L);
    if (nonZero(r.c()) || context.branch != 0) {
        const bool negative = nonZero(r.c()) ? arb_is_negative(r.c()) : context.branch < 0;
        arb_set_si(out.c(), negative ? -1 : 1);
        finish(out);
        return;
    }
    if (arb_is_zero(r.c())) {  // the operand is 0 on the whole ball
        finish(out);
        return;
    }
    arb_set_si(out.c(), 0);
    mag_one(arb_radref(out.c()));
    breakAt(context, r.c(), r.smooth(), BreakKind::Jump, out);
    finish(out);
}

void hypCosine(const JetContext& context, const Jet&, const Jet& r, Jet& out) {
    if (!startFrom(nullptr, r, out)) return;
    _arb_poly_cosh_series(out.c(), r.c(), context.length, context.length, context.precision);
    keepUnbounded(out, true);
    finish(out);
}

void hypSine(const JetContext& context, const Jet&, const Jet& r, Jet& out) {
    if (!startFrom(nullptr, r, out)) return;
    _arb_poly_sinh_series(out.c(), r.c(), context.length, context.length, context.precision);
    keepUnbounded(out, true);
    finish(out);
}

void hypTangent(const JetContext& context, const Jet&, const Jet& r, Jet& out) {
    if (!startFrom(nullptr, r, out)) return;
    Series s, c;
    _arb_poly_sinh_cosh_series(s, c, r.c(), context.length, context.length, context.precision);
    _arb_poly_div_series(out.c(), s, context.length, c, context.length, context.length,
                         context.precision);
    keepUnbounded(out, false);
    finish(out);
}

void hypCotangent(const JetContext& context, const Jet&, const Jet& r, Jet& out) {
    if (!startFrom(nullptr, r, out)) return;
    Series s, c;
    _arb_poly_sinh_cosh_series(s, c, r.c(), context.length, context.length, context.precision);
    keepUnbounded(out, false);
    quotientWithPoles(context, c, s, r.smooth(), out);
    finish(out);
}

// The square root of a negative number is undefined (the plot shows 0 there).
void squareRoot(const JetContext& context, const Jet&, const Jet& r, Jet& out) {
    if (!startFrom(nullptr, r, out)) return;
    noteCritical(r.c(), out);
    keepUnbounded(out, false);
    if (arb_is_positive(r.c())) {
        _arb_poly_sqrt_series(out.c(), r.c(), context.length, context.length, context.precision);
        finish(out);
        return;
    }
    _arb_vec_indeterminate(out.c(), L);
    if (arb_is_negative(r.c())) {
        out.defined = Definedness::Nowhere;
        return;
    }
    if (arb_is_zero(r.c())) {
        _arb_vec_zero(out.c(), L);
        finish(out);
        return;
    }
    arb_t top;
    arb_init(top);
    arb_sqrtpos(top, r.c(), context.precision);
    arb_set(out.c(), top);
    arb_clear(top);
    breakAt(context, r.c(), r.smooth(), BreakKind::EdgeClosed, out);
}

void passOn(const JetContext&, const Jet&, const Jet& r, Jet& out) {
    if (!startFrom(nullptr, r, out)) return;
    _arb_vec_set(out.c(), r.c(), L);
    finish(out);
}

}  // namespace jetops

}  // namespace zentorak
