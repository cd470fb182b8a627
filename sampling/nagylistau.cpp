/*
 * Implements the owning list of point lists on top of the shared cursor operations, with nodes
 * taken from block storage.
 */
#include "sampling/nagylistau.h"

#include "sampling/cursorlist.h"

namespace zentorak {

// Destroys the point lists one after another along the links; the nodes go with nodes_.
nagylista::~nagylista() {
    // The links stay readable throughout, because nodes_ is destroyed only after this body ends.
    for (TNelem* node = head; node != nullptr; node = node->next)
        delete node->item;
}

void nagylista::Add(lista* p) {
    cursorlist::add(*this, [&] { return nodes_.make(p); });
}

void nagylista::Next() {
    cursorlist::next(*this);
}

void nagylista::Current(lista*& p) {
    cursorlist::current(*this, p);
}

bool nagylista::IsLast() {
    return cursorlist::isLast(*this);
}

std::int32_t nagylista::Count() {
    std::int32_t count = 0;
    for (TNelem* node = head; node != nullptr; node = node->next) {
        // Counting moves the cursor, so a caller in mid-walk loses its place.
        current = node;
        ++count;
    }
    return count;
}

std::int64_t mostPoints(const nagylista& curves) {
    std::int64_t points = 0;
    for (const lista* list : curves) {
        // Add does not refuse a null list, so one may be stored here.
        if (list != nullptr) points += static_cast<std::int64_t>(list->mostPoints());
    }
    return points;
}

}  // namespace zentorak
