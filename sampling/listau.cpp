#include "sampling/listau.h"

#include <new>

namespace zentorak {

// The nodes live in blocks that nodes_ releases; no walk along the links is needed.
lista::~lista() = default;

std::size_t lista::AddAll(const double* xs, const double* ys, std::size_t n) {
    if (n == 0) return 0;
    if (IsFull() || (head != nullptr && current == nullptr)) {
        error = true;  // as every one of the n Adds would set it
        return n;
    }
    TLelem* const after = current == nullptr ? nullptr : current->next;
    std::size_t done = 0;
    while (done < n) {
        // Each run is linked in whole before the next block is asked for: where none is to be
        // had the list holds the points before, as after as many Adds.
        NodeBlocks<TLelem>::Slots slots{};
        try {
            slots = nodes_.takeSlots(n - done);
        } catch (const OutOfMemoryError&) {
            break;
        }
        TLelem* node = slots.first;
        for (std::size_t i = 0; i < slots.count; ++i, ++node)
            ::new (static_cast<void*>(node)) TLelem{{xs[done + i], ys[done + i]}, node + 1};
        TLelem* const last = node - 1;
        last->next = after;
        if (current == nullptr) {
            head = slots.first;
        } else {
            current->next = slots.first;
        }
        current = last;
        done += slots.count;
    }
    return done;
}

}  // namespace zentorak
