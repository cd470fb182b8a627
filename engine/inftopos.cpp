#include "engine/inftopos.h"

#include <string_view>

#include "engine/language.h"
#include "engine/veremu.h"

namespace zentorak {
namespace {

bool isOpenParen(const telem& e) {
    return e.text == kOpenParenthesis;
}

}  // namespace

std::int32_t precedence(telem e) {
    return languageEntry(e.text).precedence;
}

void toPostfix(Sor& infix, Sor& postfix) {
    Verem stack;
    telem token;
    telem top;
    while (!infix.IsEmpty()) {
        infix.Get(token);
        if (token.isNumber) {
            postfix.Put(token);
        } else if (token.text == kCloseParenthesis) {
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
