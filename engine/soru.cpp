/*
 * Links tokens in at the tail and takes them off at the head, so neither operation walks the list.
 */
#include "engine/soru.h"

#include <utility>

namespace zentorak {

Sor::~Sor() {
    Clear();
}

void Sor::Clear() {
    while (head != nullptr) {
        TSelem* next = head->next;
        delete head;
        head = next;
    }
    tail = nullptr;
    error = false;
}

void Sor::Put(telem e) {
    if (IsFull()) {
        error = true;
        return;
    }
    auto* element = new TSelem{std::move(e), nullptr};
    if (tail != nullptr) {
        tail->next = element;
    } else {
        head = element;
    }
    tail = element;
}

void Sor::Get(telem& e) {
    if (head == nullptr) {
        error = true;
        return;
    }
    TSelem* taken = head;
    e = std::move(taken->item);
    head = taken->next;
    // Put picks its branch by tail: left pointing at the element deleted below, it would make the
    // next Put write into freed memory.
    if (head == nullptr) tail = nullptr;
    delete taken;
}

}  // namespace zentorak
