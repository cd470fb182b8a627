#pragma once
// The evaluator's operators: what each token text computes, in the extended format, with the
// floating-point faults raised. Shared by every path that evaluates a formula.

#include <string_view>

namespace zentorak {

enum class Op {
    Add,
    Sub,
    Mul,
    Div,
    Pow,
    Sin,
    Cos,
    Tg,
    Ctg,
    Abs,
    Ln,
    Sg,
    Ch,
    Sh,
    Th,
    Cth,
    Sqrt,
    PassOn,  // any other text (an unclosed "("): its right operand passes on unchanged
};

Op opOf(std::string_view text);

// Operators that take a left operand as well as the right one.
constexpr bool takesLeftOperand(Op op) {
    return op == Op::Add || op == Op::Sub || op == Op::Mul || op == Op::Div || op == Op::Pow;
}

// The stored result of op on the right operand r (and the left operand l where it takes one).
double applyOp(Op op, bool radian, double l, double r);

}  // namespace zentorak
