#pragma once
// The texts of runtime/messages.h as Qt strings.

#include <QString>
#include <string_view>

#include "runtime/messages.h"

namespace zentorak {

inline QString uiText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace zentorak
