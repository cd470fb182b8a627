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
    // The most points the list can hold without a walk: the nodes its storage has handed out
    // (its points, and placed slots not kept).
    std::size_t mostPoints() const { return nodes_.takenNodes(); }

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
    // Nodes written on several threads and kept in order, for a list that knows its length:
    // placeRun takes n slots in a row for nodes to come (null where the list already holds
    // points, or no n slots in a row are to be had); writeNodes writes points into slots there,
    // from any thread; keepWritten then adds n written nodes from first in order, as n Adds
    // would, with no memory to ask for. Slots that are never kept are released with the list.
    TLelem* placeRun(std::size_t n);
    static void writeNodes(TLelem* first, const double* xs, const double* ys, std::size_t n);
    void keepWritten(TLelem* first, std::size_t n);
    void First() { current = head; }
    void Next() { cursorlist::next(*this); }
    void Current(tpont& p) { cursorlist::current(*this, p); }
    // Without a cursor: sets error and answers false.
    bool IsLast() { return cursorlist::isLast(*this); }

  private:
    // Links first .. last, linked among themselves, in after the cursor, as Adds would.
    void linkAfterCursor(TLelem* first, TLelem* last);

    NodeBlocks<TLelem> nodes_;  // owns every node; released as a whole with the list
};

}  // namespace zentorak
