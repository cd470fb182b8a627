/*
 * Words the place of an error for the user: a fixed name for an input box, or the line number
 * followed by the line's text, cut to a bounded length.
 */
#include "runtime/errorplace.h"

#include "runtime/messages.h"

namespace zentorak {
namespace {

bool continuesUtf8Sequence(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string_view boxName(Box box) {
    namespace place = messages::place;
    switch (box) {
        case Box::Edit2:
            return place::kIntervalStart;
        case Box::Edit3:
            return place::kIntervalEnd;
        case Box::Edit4:
            return place::kSampleCount;
        case Box::Edit5:
            return place::kRangeLow;
        case Box::Edit6:
            return place::kRangeHigh;
    }
    return place::kIntervalStart;  // not reached: every Box is listed above
}

}  // namespace

std::string shortenedLine(const std::string& line) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (continuesUtf8Sequence(line[i])) continue;
        // Tested only at the first byte of a character, so the cut never splits a UTF-8 sequence:
        // a line of exactly 60 characters comes back whole, and a 61st makes the text end just
        // before it.
        if (characters == kShownLineCharacters) {
            return line.substr(0, i) + std::string(messages::place::kShortened);
        }
        ++characters;
    }
    return line;
}

std::string placeText(const ErrorPlace& place) {
    namespace texts = messages::place;
    std::string text(texts::kPrefix);
    if (place.kind == ErrorPlace::Kind::InputBox) return text.append(boxName(place.box));
    text += std::to_string(place.lineNumber);
    text += texts::kLine;
    if (place.lineText.empty()) return text.append(texts::kEmptyLine);
    text += texts::kLineTextSeparator;
    return text + shortenedLine(place.lineText);
}

}  // namespace zentorak
