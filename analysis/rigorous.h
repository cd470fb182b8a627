#pragma once
// Small helpers between Arb balls and doubles for the analysis: signs that are known or not,
// outward rounding to doubles, and the simplest double of an interval.

#include <arb.h>

#include <cstdint>

namespace zentorak {

enum class Sign : std::int8_t { Negative = -1, Zero = 0, Positive = 1, Unknown = 2 };

// Zero only when the ball is exactly zero; Unknown when it holds zero and more (or no number).
Sign signOf(const arb_t value);
inline bool known(Sign s) {
    return s == Sign::Negative || s == Sign::Positive;
}
inline Sign opposite(Sign s) {
    return known(s) ? static_cast<Sign>(-static_cast<int>(s)) : s;
}

// The largest double at or below every point of the ball, and the smallest at or above.
double lowerDouble(const arb_t value);
double upperDouble(const arb_t value);

// The double of [lo, hi] with the fewest significant bits (0 if the interval holds it): where an
// exact point of interest is, it is usually that one.
double simplestDouble(double lo, double hi);

// An arb scratch value freed when it goes out of scope.
class Ball {
  public:
    Ball() { arb_init(v_); }
    ~Ball() { arb_clear(v_); }
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;
    arb_ptr get() { return v_; }
    arb_srcptr get() const { return v_; }
    operator arb_ptr() { return v_; }
    operator arb_srcptr() const { return v_; }

  private:
    arb_t v_;
};

}  // namespace zentorak
