#pragma once
// The curve list: the point lists of one run, in the order of the formula lines. Owns them.

#include <cstdint>

#include "sampling/cursorlist.h"
#include "sampling/listau.h"

namespace zentorak {

struct TNelem {
    lista* item = nullptr;
    TNelem* next = nullptr;
};

class nagylista {
  public:
    TNelem* head = nullptr;
    TNelem* current = nullptr;
    bool error = false;

    nagylista() = default;
    ~nagylista();  // destroys every point list it holds
    nagylista(const nagylista&) = delete;
    nagylista& operator=(const nagylista&) = delete;

    bool IsEmpty() const { return head == nullptr; }
    // Every item from the head, for range-for; the cursor stays where it is.
    cursorlist::NodeIterator<TNelem> begin() const {
        return cursorlist::NodeIterator<TNelem>(head);
    }
    cursorlist::NodeIterator<TNelem> end() const { return {}; }
    bool IsFull() const { return false; }
    // Takes ownership of p when it stores it; a list refused for want of a cursor stays the
    // caller's.
    void Add(lista* p);
    void First() { current = head; }
    void Next();
    void Current(lista*& p);
    bool IsLast();
    // The number of point lists; leaves the cursor on the last node (null for an empty list).
    std::int32_t Count();

  private:
    NodeBlocks<TNelem> nodes_;  // owns every node; the point lists are destroyed by ~nagylista
};

// The most points that the curves' lists hold together, without walking them.
std::int64_t mostPoints(const nagylista& curves);

}  // namespace zentorak
