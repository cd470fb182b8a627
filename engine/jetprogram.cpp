/*
 * Compiles a formula line into a flat list of steps over numbered jet slots, then runs that list
 * over an interval of X. One constructor replays the line's postfix form on a stack of slot
 * numbers; the other joins two finished programs and appends a subtraction. Both end in
 * allocate(), which needs the final counts of constants and steps. Each call of over() rewrites
 * the same X and step slots, so a returned jet holds its values only until the next call.
 */
#include "engine/jetprogram.h"

#include <algorithm>

#include "engine/inftopos.h"
#include "engine/language.h"
#include "engine/scanner.h"
#include "runtime/errors.h"
#include "runtime/messages.h"

namespace zentorak {
namespace {

constexpr int kXSlot = 0;

// Slot numbers before the steps are laid out: constants count from 1, step results from -1.
int stepMark(std::size_t index) {
    return -1 - static_cast<int>(index);
}

}  // namespace

JetProgram::JetProgram(const std::string& line, bool radian) {
    context_.radian = radian;
    Sor infix, postfix;
    // The 0.0 given for X is never used: the variable is recognised by its text below and gets the
    // X slot.
    scanFormula(line, 0.0, infix);
    toPostfix(infix, postfix);
    if (postfix.IsEmpty()) throw FormulaError(messages::kNothingToEvaluate);

    std::vector<int> stack;
    telem token;
    while (!postfix.IsEmpty()) {
        postfix.Get(token);
        if (token.isNumber) {
            if (token.text == kVariable) {
                stack.push_back(kXSlot);
            } else {
                constants_.push_back(token.value);
                stack.push_back(static_cast<int>(constants_.size()));
            }
            continue;
        }
        const LanguageEntry& entry = languageEntry(token.text);
        const std::size_t needed = entry.takesLeftOperand() ? 2 : 1;
        if (stack.size() < needed) throw FormulaError(messages::kOperandMissing);
        // The right operand was pushed last, so it comes off first. A function has only this one
        // and reads it as left too.
        const int right = stack.back();
        stack.pop_back();
        int left = right;
        if (needed == 2) {
            left = stack.back();
            stack.pop_back();
        }
        steps_.push_back({entry.jet, left, right});
        stack.push_back(stepMark(steps_.size() - 1));
    }
    // The stack cannot be empty here: the first token pushes or throws, and each step pushes one
    // slot after popping.
    if (stack.size() > 1) throw FormulaError(messages::kOperatorMissing);
    constantCount_ = static_cast<int>(constants_.size());
    // Step results take the slots after the constants.
    auto place = [this](int slot) { return slot < 0 ? stepSlot(-1 - slot) : slot; };
    // The constant count is known only now, so marks become slots here. For X-2 the only constant
    // has slot 1, and mark -1 becomes slot 2.
    for (Step& s : steps_) {
        s.left = place(s.left);
        s.right = place(s.right);
    }
    resultSlot_ = place(stack.back());
    allocate();
}

JetProgram::JetProgram(const JetProgram& first, const JetProgram& second) {
    context_ = first.context_;
    constants_ = first.constants_;
    constants_.insert(constants_.end(), second.constants_.begin(), second.constants_.end());
    constantCount_ = static_cast<int>(constants_.size());
    // Renumber both programs' slots into the joint layout: X, all constants, all steps.
    auto move = [&](int slot, const JetProgram& from, int constantShift, int stepShift) {
        // With two constants and one step in first and one constant in second, second's step moves
        // from slot 2 to slot 5, after X, three constants and first's step.
        if (slot == kXSlot) return kXSlot;
        if (slot <= from.constantCount_) return slot + constantShift;
        return stepSlot(slot - from.constantCount_ - 1 + stepShift);
    };
    for (const Step& s : first.steps_)
        steps_.push_back({s.form, move(s.left, first, 0, 0), move(s.right, first, 0, 0)});
    const int secondSteps = static_cast<int>(first.steps_.size());
    for (const Step& s : second.steps_) {
        steps_.push_back({s.form, move(s.left, second, first.constantCount_, secondSteps),
                          move(s.right, second, first.constantCount_, secondSteps)});
    }
    steps_.push_back({languageEntry(kMinus).jet, move(first.resultSlot_, first, 0, 0),
                      move(second.resultSlot_, second, first.constantCount_, secondSteps)});
    resultSlot_ = stepSlot(static_cast<int>(steps_.size()) - 1);
    allocate();
}

void JetProgram::allocate() {
    const int slotCount = constantCount_ + 1 + static_cast<int>(steps_.size());
    slots_ = std::make_unique<Jet[]>(static_cast<std::size_t>(slotCount));
    for (int c = 0; c < constantCount_; ++c)
        slots_[c + 1].setConstant(constants_[static_cast<std::size_t>(c)]);
    // Initialised last, since a constructor that throws earlier never reaches the destructor's
    // arb_clear.
    arb_init(ball_);
}

void JetProgram::setDerivatives(int count) {
    // A jet of n derivatives has n + 1 coefficients; a count below 1 is raised to 1.
    context_.length = std::clamp<long>(count + 1, 2, kJetLength);
}

JetProgram::~JetProgram() {
    arb_clear(ball_);
}

const Jet& JetProgram::over(double lo, double hi, int branchStep, int branch) {
    ++evaluations_;
    if (lo == hi) {
        arb_set_d(ball_, lo);
    } else {
        arf_t a, b;
        arf_init(a);
        arf_init(b);
        arf_set_d(a, lo);
        arf_set_d(b, hi);
        arb_set_interval_arf(ball_, a, b, context_.precision);
        arf_clear(a);
        arf_clear(b);
    }
    slots_[kXSlot].setVariable(ball_);
    // Operands are always X, a constant or an earlier step, so one forward pass suffices.
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const Step& s = steps_[i];
        context_.instruction = static_cast<int>(i);
        context_.branch = static_cast<int>(i) == branchStep ? branch : 0;
        s.form(context_, slots_[s.left], slots_[s.right], slots_[stepSlot(static_cast<int>(i))]);
    }
    Jet& result = slots_[resultSlot_];
    // Without steps the result is an input slot, and a constant's slot is filled only once, so it
    // must not be overwritten.
    if (!steps_.empty() && context_.length < kJetLength)
        _arb_vec_indeterminate(result.c() + context_.length, kJetLength - context_.length);
    return result;
}

}  // namespace zentorak
