#include "sampling/listau.h"

#include "sampling/cursorlist.h"

namespace zentorak {

// The nodes live in blocks that nodes_ releases; no walk along the links is needed.
lista::~lista() = default;

void lista::Add(tpont p) {
    cursorlist::add(*this, [&] { return nodes_.make(p); });
}

void lista::Next() {
    cursorlist::next(*this);
}

void lista::Current(tpont& p) {
    cursorlist::current(*this, p);
}

bool lista::IsLast() {
    return cursorlist::isLast(*this);
}

}  // namespace zentorak
