#pragma once
// A formula line as a program of rigorous steps (the language table's jet forms): evaluated over
// a ball of X it gives the formula's jet there (engine/jet.h). The difference of two lines is a
// program too, so that intersections are the zeros of one.

#include <arb.h>

#include <atomic>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/jet.h"
#include "engine/jetform.h"

namespace zentorak {

class JetProgram {
  public:
    // Raises the engine's error (the scanner's, or an operand or operator missing, or nothing
    // to evaluate) for a line that is no formula.
    JetProgram(const std::string& line, bool radian);
    // first - second.
    JetProgram(const JetProgram& first, const JetProgram& second);

    // The formula's jet over [lo, hi] (lo <= hi, both finite), or at the single point lo = hi.
    // With branchStep set, that step takes the branch on the side where its critical argument
    // has the sign of branch.
    const Jet& over(double lo, double hi, int branchStep = -1, int branch = 0);
    const Jet& at(double x) { return over(x, x); }
    // A step's result (and critical argument) of the last evaluation.
    const Jet& step(int index) const { return slots_[stepSlot(index)]; }
    // Whether that step's result is the formula's.
    bool isResult(int index) const { return stepSlot(index) == resultSlot_; }

    // How many derivatives the evaluations compute (1 to 3, all by default); the coefficients
    // past them are indeterminate.
    void setDerivatives(int count);
    int derivatives() const { return static_cast<int>(context_.length) - 1; }

    // Once the cancel flag is raised, the count reads as far past any limit, so that every
    // search of the analysis ends at its next look at the count.
    long evaluations() const {
        return cancel_ && cancel_->load(std::memory_order_relaxed) ? kCancelledEvaluations
                                                                   : evaluations_;
    }
    void setCancelFlag(const std::atomic<bool>* cancel) { cancel_ = cancel; }
    long precision() const { return context_.precision; }

  private:
    struct Step {
        EvaluateJet form;
        int left;
        int right;
    };
    int stepSlot(int index) const { return constantCount_ + 1 + index; }
    void allocate();

    JetContext context_;
    std::vector<double> constants_;
    std::vector<Step> steps_;
    int constantCount_ = 0;
    int resultSlot_ = 0;
    std::unique_ptr<Jet[]> slots_;
    arb_t ball_;
    long evaluations_ = 0;
    const std::atomic<bool>* cancel_ = nullptr;
    // Far past any limit, yet clear of overflow when a share of a limit is added to it.
    static constexpr long kCancelledEvaluations = std::numeric_limits<long>::max() / 4;

  public:
    ~JetProgram();
    JetProgram(const JetProgram&) = delete;
    JetProgram& operator=(const JetProgram&) = delete;
};

}  // namespace zentorak
