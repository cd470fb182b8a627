#include "runtime/errors.h"

namespace zentorak {

void raiseNotFloat(const std::string& text) {
    throw ConvertError(messages::withText(messages::kNotAFloat, text));
}

void raiseNotInteger(const std::string& text) {
    throw ConvertError(messages::withText(messages::kNotAnInteger, text));
}

}  // namespace zentorak
