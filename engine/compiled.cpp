#include "engine/compiled.h"

#include <algorithm>

#include "engine/inftopos.h"
#include "engine/scanner.h"
#include "runtime/errors.h"
#include "runtime/messages.h"

namespace zentorak {
namespace {

constexpr std::uint32_t kXSlot = 0;

}  // namespace

CompiledFormula::CompiledFormula(const std::string& line) {
    compile(line);
    sampleSlots_.assign(slotCount_, 0.0);
    std::copy(constants_.begin(), constants_.end(), sampleSlots_.begin() + 1);
}

CompiledFormula::Slot CompiledFormula::constantSlot(double value) {
    constants_.push_back(value);
    return static_cast<Slot>(constants_.size());  // slot 0 is X
}

void CompiledFormula::compile(const std::string& line) {
    Sor infix, postfix;
    try {
        scanFormula(line, 0.0, infix);
    } catch (...) {
        staticError_ = std::current_exception();
        slotCount_ = 1;
        return;
    }
    toPostfix(infix, postfix);
    if (postfix.IsEmpty()) {
        staticError_ = std::make_exception_ptr(FormulaError(messages::kNothingToEvaluate));
        slotCount_ = 1;
        return;
    }

    // Slots: X, then every constant operand, then one per level of the work stack.
    std::size_t constantCount = 0;
    for (const TSelem* e = postfix.head; e != nullptr; e = e->next) {
        if (e->item.isNumber && e->item.text != kVariable) ++constantCount;
    }
    stackBase_ = static_cast<Slot>(1 + constantCount);
    slotCount_ = stackBase_;

    // Run the evaluator's stack discipline on slots instead of values: an operand stays in its
    // own slot, an operator's result goes to the slot of the stack level it lands on.
    std::vector<Slot> stack;
    telem token;
    while (!postfix.IsEmpty()) {
        postfix.Get(token);
        if (token.isNumber) {
            stack.push_back(token.text == kVariable ? kXSlot : constantSlot(token.value));
        } else {
            const LanguageEntry& entry = languageEntry(token.text);
            const std::size_t needed = entry.takesLeftOperand() ? 2 : 1;
            if (stack.size() < needed) {
                staticError_ = std::make_exception_ptr(FormulaError(messages::kOperandMissing));
                break;
            }
            const Slot right = stack.back();
            stack.pop_back();
            Slot left = right;
            if (needed == 2) {
                left = stack.back();
                stack.pop_back();
            }
            const Slot result = stackBase_ + static_cast<Slot>(stack.size());
            program_.push_back({entry.evaluation, left, right, result});
            stack.push_back(result);
        }
        slotCount_ = std::max(slotCount_, stackBase_ + static_cast<Slot>(stack.size()));
    }
    // Operands left side by side without an operator: every evaluation fails once the program
    // has run, as the evaluator fails after its last operator.
    if (!staticError_ && stack.size() > 1) {
        staticError_ = std::make_exception_ptr(FormulaError(messages::kOperatorMissing));
    }
    resultSlot_ = stack.empty() ? kXSlot : stack.back();
}

double CompiledFormula::evaluate(double x, bool radian) {
    double* v = sampleSlots_.data();
    v[kXSlot] = x;
    Fault fault = Fault::None;
    for (const Instruction& in : program_) {
        v[in.result] = in.evaluation.one(radian, v[in.left], v[in.right], fault);
        raiseIf(fault);
    }
    if (staticError_) std::rethrow_exception(staticError_);
    return v[resultSlot_];
}

void CompiledFormula::prepareBlockSlots() {
    if (!blockSlots_.empty()) return;
    blockSlots_.assign(std::size_t{slotCount_} * kBlockSize, 0.0);
    for (std::size_t c = 0; c < constants_.size(); ++c) {
        std::fill_n(blockSlots_.begin() + static_cast<std::ptrdiff_t>((c + 1) * kBlockSize),
                    kBlockSize, constants_[c]);
    }
    blockFaults_.assign(kBlockSize, Fault::None);
}

std::size_t CompiledFormula::evaluateBlock(const double* xs, double* ys, std::size_t n,
                                           bool radian) {
    failure_ = Failure::None;
    if (n == 0) return 0;
    if (staticError_ && program_.empty()) {
        failure_ = Failure::Static;
        return 0;
    }
    prepareBlockSlots();
    // The last instruction writes the result straight into ys when it computes the result.
    const bool lastWritesResult = !program_.empty() && program_.back().result == resultSlot_;
    std::size_t done = 0;
    while (done < n) {
        const std::size_t count = std::min(kBlockSize, n - done);
        // X is read where it stands; every other slot is a row of the block.
        auto row = [&](Slot slot) -> double* {
            return slot == kXSlot ? const_cast<double*>(xs + done)
                                  : blockSlots_.data() + std::size_t{slot} * kBlockSize;
        };
        std::fill_n(blockFaults_.begin(), count, Fault::None);
        Fault* faults = blockFaults_.data();
        // One instruction over the whole block at a time; each sample keeps its first fault.
        for (const Instruction& in : program_) {
            const double* l = row(in.left);
            const double* r = row(in.right);
            double* out = lastWritesResult && &in == &program_.back() ? ys + done : row(in.result);
            in.evaluation.block(radian, l, r, out, faults, count);
        }
        // Every sample meets a static error after the program, unless a fault came first.
        if (staticError_) {
            failure_ = faults[0] != Fault::None ? Failure::Fault : Failure::Static;
            failureFault_ = faults[0];
            return done;
        }
        std::size_t good = 0;
        while (good < count && faults[good] == Fault::None)
            ++good;
        if (!lastWritesResult) std::copy_n(row(resultSlot_), good, ys + done);
        if (good < count) {
            failure_ = Failure::Fault;
            failureFault_ = faults[good];
            return done + good;
        }
        done += count;
    }
    return done;
}

void CompiledFormula::raiseFailure() const {
    if (failure_ == Failure::Static) std::rethrow_exception(staticError_);
    raiseFault(failureFault_);
}

}  // namespace zentorak
