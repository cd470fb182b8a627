#include "sampling/listau.h"

namespace zentorak {

// The nodes live in blocks that nodes_ releases; no walk along the links is needed.
lista::~lista() = default;

}  // namespace zentorak
