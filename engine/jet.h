#pragma once
// A jet: what one step of a formula gives over a ball of X, proven with Arb's ball arithmetic.
// It holds enclosures of the Taylor coefficients f, f', f''/2 and f'''/6 over the whole ball,
// whether the formula is defined there, and where it may fail to be smooth.
//
// The coefficients are trusted only as far as the flags allow: the value (c[0]) encloses every
// value the step takes at a defined point of the ball; the derivatives hold only when the step
// is defined on the whole ball and has no break in it.

#include <arb.h>

#include <cstdint>

namespace zentorak {

inline constexpr long kJetLength = 4;
inline constexpr int kManyBreaks = 2;  // two or more breaks: nothing is known of where

enum class Definedness : std::uint8_t { Everywhere, Maybe, Nowhere };

// What happens at the one point of the ball where a step's critical argument (the operand whose
// zero makes the break) vanishes. "Edge" kinds are undefined on the side where that argument is
// negative.
enum class BreakKind : std::uint8_t {
    Kink,        // continuous, the derivative may jump (abs)
    Jump,        // may be discontinuous, constant on each side (sg)
    Hole,        // undefined at the point, nothing known of the neighbourhood's bound
    Pole,        // undefined at the point, |f| grows without bound on both sides
    EdgeClosed,  // undefined where the argument is negative, defined at the point (sqrt)
    EdgeOpen,    // undefined where the argument is not positive
    EdgePole,    // as EdgeOpen, and |f| unbounded on the defined side (ln)
};

struct JetBreak {
    int instruction = -1;  // the step whose argument vanishes
    BreakKind kind = BreakKind::Kink;
    bool argumentRising = true;  // the argument increases with X: its negative side is the left
};

class Jet {
  public:
    Jet();
    ~Jet();
    Jet(const Jet&) = delete;
    Jet& operator=(const Jet&) = delete;
    void assign(const Jet& other);

    arb_ptr c() { return coefficients_; }
    arb_srcptr c() const { return coefficients_; }

    // A constant, or X over the ball [lo, hi] (the series x + t).
    void setConstant(double value);
    void setVariable(const arb_t ball);

    bool smooth() const { return defined == Definedness::Everywhere && breaks == 0; }

    Definedness defined = Definedness::Everywhere;
    int breaks = 0;  // 0, 1 or kManyBreaks
    JetBreak at;     // meaningful when breaks == 1
    // The step's own critical argument over the ball, where the step has one (the divisor, the
    // operand of abs, sg, ln, sqrt, the cosine under tg, ...); kept for the analysis to locate
    // the break.
    arb_t critical;
    bool hasCritical = false;

  private:
    arb_struct coefficients_[kJetLength];
};

// How a step is evaluated: the working precision, how many coefficients, degrees or radians,
// the step's index, and
// whether the step is to take one side's branch (the side where its critical argument has the
// sign of branch) instead of its break.
struct JetContext {
    long precision = 64;
    long length = kJetLength;  // the coefficients computed (2 or more): fewer are cheaper
    bool radian = true;
    int instruction = -1;
    int branch = 0;
};

}  // namespace zentorak
