#include "engine/inftopos.h"

#include <string_view>

#include "engine/functions.h"
#include "engine/veremu.h"

namespace zentorak {
namespace {

struct Level {
    std::string_view text;
    std::int32_t level;
};

// Function names rank above every operator (level 4), see isFunctionName.
constexpr Level kOperatorLevels[] = {{"+", 1}, {"-", 1}, {"*", 2}, {"/", 2}, {"^", 3}};
constexpr std::int32_t kFunctionLevel = 4;

bool isOpenParen(const telem& e) {
    return e.text == "(";
}

}  // namespace

std::int32_t precedence(telem e) {
    for (const Level& entry : kOperatorLevels) {
        if (e.text == entry.text) return entry.level;
    }
    return isFunctionName(e.text) ? kFunctionLevel : 0;
}

void toPostfix(Sor& infix, Sor& postfix) {
    Verem stack;
    telem token;
    telem top;
    while (!infix.IsEmpty()) {
        infix.Get(token);
        if (token.isNumber) {
            postfix.Put(token);
        } else if (token.text == ")") {
            // Unwind to the matching "(" and drop both; a ")" without one is dropped once the
            // stack runs empty.
            while (!stack.IsEmpty()) {
                stack.Pop(top);
                if (isOpenParen(top)) break;
                postfix.Put(top);
            }
        } else {
            // Pop everything of equal or higher level first: every operator groups from the left.
            while (!stack.IsEmpty() && !isOpenParen(token)) {
                stack.Peek(top);
                if (isOpenParen(top) || precedence(top) < precedence(token)) break;
                stack.Pop(top);
                postfix.Put(top);
            }
            stack.Push(token);
        }
    }
    // An unclosed "(" leaves the stack here like an operator.
    while (!stack.IsEmpty()) {
        stack.Pop(top);
        postfix.Put(top);
    }
}

}  // namespace zentorak
