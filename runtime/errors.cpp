#include "runtime/errors.h"

namespace zentorak {

void raiseNotFloat(const std::string& text) {
    throw ConvertError("'" + text + "' is not a valid floating point value");
}

void raiseNotInteger(const std::string& text) {
    throw ConvertError("'" + text + "' is not a valid integer value");
}

}  // namespace zentorak
