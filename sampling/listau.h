#pragma once
// The point list of one formula line: a singly linked list with a cursor.

#include "sampling/cursorlist.h"
#include "sampling/nodeblocks.h"

namespace zentorak {

struct tpont {
    double x;
    double y;
};

struct TLelem {
    tpont item;
    TLelem* next = nullptr;
};

class lista {
  public:
    TLelem* head = nullptr;
    TLelem* current = nullptr;  // the cursor; null before First/Add and after stepping past the end
    bool error = false;         // sticky: set by an operation that needs a cursor and has none

    lista() = default;
    ~lista();
    lista(const lista&) = delete;
    lista& operator=(const lista&) = delete;

    // A list that will hold about count points takes memory for that many from the start.
    void expectPoints(std::size_t count) { nodes_.expect(count); }
    // The bytes that the points' storage has taken from the heap.
    std::size_t reservedBytes() const { return nodes_.reservedBytes(); }

    bool IsEmpty() const { return head == nullptr; }
    // Every item from the head, for range-for; the cursor stays where it is.
    cursorlist::NodeIterator<TLelem> begin() const {
        return cursorlist::NodeIterator<TLelem>(head);
    }
    cursorlist::NodeIterator<TLelem> end() const { return {}; }
    bool IsFull() const { return false; }
    // Inserts after the cursor and moves the cursor to the new node. Defined here, like the
    // cursor steps, because the run and the renderer call them once per point.
    void Add(tpont p) {
        cursorlist::add(*this, [&] { return nodes_.make(p); });
    }
    // The points (xs[i], ys[i]) for i < n, each added as Add adds it, with the nodes carved and
    // linked a block's run at a time. Answers how many it got through: fewer than n only where
    // no memory was to be had for the next node, at which Add would have raised "Out of memory".
    std::size_t AddAll(const double* xs, const double* ys, std::size_t n);
    void First() { current = head; }
    void Next() { cursorlist::next(*this); }
    void Current(tpont& p) { cursorlist::current(*this, p); }
    // Without a cursor: sets error and answers false.
    bool IsLast() { return cursorlist::isLast(*this); }

  private:
    NodeBlocks<TLelem> nodes_;  // owns every node; released as a whole with the list
};

}  // namespace zentorak
