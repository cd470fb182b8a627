#pragma once
// The last-in-first-out token stack: a singly linked list of heap elements.

#include "engine/telemu.h"

namespace zentorak {

struct Tverem {
    telem item;
    Tverem* next = nullptr;
};

class Verem {
  public:
    Tverem* top = nullptr;
    bool error = false;  // sticky: set by Pop or Peek on an empty stack

    Verem() = default;
    ~Verem();
    Verem(const Verem&) = delete;
    Verem& operator=(const Verem&) = delete;

    bool IsEmpty() const { return top == nullptr; }
    bool IsFull() const { return false; }
    void Push(telem e);
    // Empty stack: both set error and leave e untouched.
    void Pop(telem& e);
    void Peek(telem& e);
};

}  // namespace zentorak
