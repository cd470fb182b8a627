#include "engine/eredu.h"

#include "engine/language.h"
#include "engine/veremu.h"
#include "runtime/errors.h"
#include "runtime/messages.h"

namespace zentorak {
namespace {
void popOperand(Verem& stack, telem& into) {
    if (stack.IsEmpty()) throw FormulaError(messages::kOperandMissing);
    stack.Pop(into);
}

}  // namespace

double evaluate(bool radian, Sor& postfix) {
    if (postfix.IsEmpty()) throw FormulaError(messages::kNothingToEvaluate);
    Verem stack;
    telem token;
    telem right;
    telem left;
    while (!postfix.IsEmpty()) {
        postfix.Get(token);
        if (token.isNumber) {
            stack.Push(token);
            continue;
        }
        const LanguageEntry& entry = languageEntry(token.text);
        popOperand(stack, right);
        double l = 0;
        if (entry.takesLeftOperand()) {
            popOperand(stack, left);
            l = left.value;
        }
        Fault fault = Fault::None;
        right.value = entry.evaluation.one(radian, l, right.value, fault);
        raiseIf(fault);
        stack.Push(right);
    }
    // One value is left: the formula's. More are left when operands stand side by side with no
    // operator between them ("2(X+1)", "X(X+1)"); taking the top one would drop a factor.
    stack.Pop(right);
    if (!stack.IsEmpty()) throw FormulaError(messages::kOperatorMissing);
    return right.value;
}

}  // namespace zentorak
