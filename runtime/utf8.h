#pragma once
// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.

#include <cstddef>
#include <string_view>

namespace zentorak {

// The length in bytes of the well-formed UTF-8 sequence that starts at text[at], or 0 when none
// does.
std::size_t utf8SequenceAt(std::string_view text, std::size_t at);

}  // namespace zentorak
