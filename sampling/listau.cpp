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
        writeNodes(slots.first, xs + done, ys + done, slots.count);
        linkAfterCursor(slots.first, slots.first + slots.count - 1);
        done += slots.count;
    }
    return done;
}

TLelem* lista::placeRun(std::size_t n) {
    if (head != nullptr || n == 0) return nullptr;
    try {
        return nodes_.takeRun(n);
    } catch (const OutOfMemoryError&) {
        return nullptr;  // the caller adds as usual, and meets the shortage where Add would
    }
}

void lista::writeNodes(TLelem* first, const double* xs, const double* ys, std::size_t n) {
    TLelem* node = first;
    for (std::size_t i = 0; i < n; ++i, ++node)
        ::new (static_cast<void*>(node)) TLelem{{xs[i], ys[i]}, node + 1};
}

void lista::keepWritten(TLelem* first, std::size_t n) {
    if (n == 0) return;
    if (head != nullptr && current == nullptr) {
        error = true;
        return;
    }
    linkAfterCursor(first, first + n - 1);
}

void lista::linkAfterCursor(TLelem* first, TLelem* last) {
    if (current == nullptr) {
        last->next = nullptr;
        head = first;
    } else {
        last->next = current->next;
        current->next = first;
    }
    current = last;
}

}  // namespace zentorak
