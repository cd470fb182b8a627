#pragma once
// The first-in-first-out token queue: a singly linked list of heap elements.

#include "engine/telemu.h"

namespace zentorak {

struct TSelem {
    telem item;
    TSelem* next = nullptr;
};

class Sor {
  public:
    TSelem* head = nullptr;
    TSelem* tail = nullptr;
    bool error = false;  // sticky: set by Get on an empty queue, cleared only by Clear

    Sor() = default;
    ~Sor();
    Sor(const Sor&) = delete;
    Sor& operator=(const Sor&) = delete;

    // Makes the queue empty and error False; releases any elements still linked.
    void Clear();
    bool IsEmpty() const { return head == nullptr; }
    bool IsFull() const { return false; }
    void Put(telem e);
    // Empty queue: sets error and leaves e untouched.
    void Get(telem& e);
};

}  // namespace zentorak
