#pragma once
// A formula line scanned and converted once, evaluated at any number of X values with exactly
// the results, the errors and the order of errors that scanning, converting and evaluating the
// line anew for every X gives. The tokens of a line do not depend on X, only the operand values
// do, so the postfix queue becomes a fixed program over value slots.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "engine/language.h"

namespace zentorak {

class CompiledFormula {
  public:
    // Never raises: a line that the scanner rejects, or whose tokens are no expression, becomes a
    // formula whose every evaluation raises that error (after the faults of the operators that
    // come before the missing operand).
    explicit CompiledFormula(const std::string& line);

    // One sample.
    double evaluate(double x, bool radian);

    // Evaluates xs[0..n) into ys[0..n) and returns how many samples from the start succeeded;
    // when that is less than n, raiseFailure() raises the error of the sample at that index.
    std::size_t evaluateBlock(const double* xs, double* ys, std::size_t n, bool radian);
    [[noreturn]] void raiseFailure() const;

    static constexpr std::size_t kBlockSize = 256;

  private:
    // Value slots: slot 0 is X, then the constants, then one per level of the work stack.
    using Slot = std::uint32_t;
    struct Instruction {
        Evaluation evaluation;
        Slot left;  // read only by operators that take a left operand
        Slot right;
        Slot result;
    };
    enum class Failure : std::uint8_t { None, Fault, Static };

    void compile(const std::string& line);
    Slot constantSlot(double value);
    void prepareBlockSlots();

    std::vector<Instruction> program_;
    std::vector<double> constants_;
    Slot stackBase_ = 0;
    Slot slotCount_ = 0;
    Slot resultSlot_ = 0;
    // The error that every evaluation meets after the program: the scanner's, or an operand
    // missing, an operator missing, or nothing to evaluate.
    std::exception_ptr staticError_;

    std::vector<double> sampleSlots_;  // slotCount_ values
    std::vector<double> blockSlots_;   // slotCount_ rows of kBlockSize values
    std::vector<Fault> blockFaults_;   // the first fault of each sample of a block
    Failure failure_ = Failure::None;
    Fault failureFault_ = Fault::None;
};

}  // namespace zentorak
