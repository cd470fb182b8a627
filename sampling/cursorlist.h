#pragma once
// The cursor operations that the point list and the curve list share. Both lists have the fields
// head, current and error and nodes with item and next; they differ only in what an item is.
// Misuse never raises: an operation that needs a cursor and has none sets the sticky error flag
// and changes nothing else.

namespace zentorak::cursorlist {

// Walks the nodes from the head to the end without touching the cursor or the error flag, so
// that a reader writes for (const tpont& p : points).
template <class Node>
class NodeIterator {
  public:
    NodeIterator() = default;
    explicit NodeIterator(Node* node) : node_(node) {}

    auto& operator*() const { return node_->item; }
    NodeIterator& operator++() {
        node_ = node_->next;
        return *this;
    }
    bool operator==(const NodeIterator&) const = default;

  private:
    Node* node_ = nullptr;
};

// Links the node that makeNode returns in after the cursor (or as the head of an empty list) and
// makes it the cursor. makeNode runs only when the node will be stored.
template <class List, class MakeNode>
void add(List& list, MakeNode makeNode) {
    if (list.IsFull() || (list.head != nullptr && list.current == nullptr)) {
        list.error = true;
        return;
    }
    auto* node = makeNode();
    if (list.head == nullptr) {
        list.head = node;
    } else {
        node->next = list.current->next;
        list.current->next = node;
    }
    list.current = node;
}

template <class List>
void next(List& list) {
    if (list.current == nullptr) {
        list.error = true;
        return;
    }
    list.current = list.current->next;
}

template <class List, class Item>
void current(List& list, Item& destination) {
    if (list.current == nullptr) {
        list.error = true;
        return;
    }
    destination = list.current->item;
}

template <class List>
bool isLast(List& list) {
    if (list.current == nullptr) {
        list.error = true;
        return false;
    }
    return list.current->next == nullptr;
}

}  // namespace zentorak::cursorlist
