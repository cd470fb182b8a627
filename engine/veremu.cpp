/*
 * Adds and removes tokens at one end of a linked list, whose elements belong to the stack until
 * Pop or the destructor deletes them.
 */
#include "engine/veremu.h"

#include <utility>

namespace zentorak {

Verem::~Verem() {
    while (top != nullptr) {
        Tverem* below = top->next;
        delete top;
        top = below;
    }
}

void Verem::Push(telem e) {
    if (IsFull()) {
        error = true;
        return;
    }
    top = new Tverem{std::move(e), top};
}

void Verem::Pop(telem& e) {
    if (top == nullptr) {
        error = true;
        return;
    }
    Tverem* taken = top;
    e = std::move(taken->item);
    top = taken->next;
    delete taken;
}

void Verem::Peek(telem& e) {
    if (top == nullptr) {
        error = true;
        return;
    }
    // Copied, not moved as in Pop, because the element stays on the stack.
    e = top->item;
}

}  // namespace zentorak
