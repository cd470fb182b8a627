/*
 * Finds the operation for a token's text and computes single operations, reporting a fault only
 * once the computation has returned.
 */
#include "engine/operators.h"

namespace zentorak {
namespace {

struct OpName {
    std::string_view text;
    Op op;
};
constexpr OpName kOpNames[] = {
    {"+", Op::Add},   {"-", Op::Sub},     {"*", Op::Mul}, {"/", Op::Div},   {"^", Op::Pow},
    {"sin", Op::Sin}, {"cos", Op::Cos},   {"tg", Op::Tg}, {"ctg", Op::Ctg}, {"abs", Op::Abs},
    {"ln", Op::Ln},   {"sg", Op::Sg},     {"ch", Op::Ch}, {"sh", Op::Sh},   {"th", Op::Th},
    {"cth", Op::Cth}, {"sqrt", Op::Sqrt},
};

}  // namespace

Op opOf(std::string_view text) {
    for (const OpName& entry : kOpNames) {
        if (entry.text == text) return entry.op;
    }
    // Both parentheses end up here too, as the table has no row for them.
    return Op::PassOn;
}

double applyOp(Op op, bool radian, double l, double r) {
    Fault fault = Fault::None;
    const double result = dispatch(op, [&]<Op o>() { return compute<o>(radian, l, r, fault); });
    // The result of a faulted computation is of no use, so the fault is checked before returning
    // it.
    raiseIf(fault);
    return result;
}

}  // namespace zentorak
