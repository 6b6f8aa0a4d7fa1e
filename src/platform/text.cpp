/*
 * Reads UTF-8 one character at a time. The public functions all loop over takeCharacter(), which
 * shortens the view it is given by at least one byte, so they agree on what a character is and
 * their loops end.
 */
#include "platform/text.h"

#include <utf8proc.h>

#include <array>

namespace tapmoor {
namespace {

struct Character {
    /// Negative for a byte that is not valid UTF-8.
    utf8proc_int32_t code;
    std::string_view bytes;

    bool valid() const { return code >= 0; }
    // An invalid byte is its own upper case, so hasLowerCase() passes over it.
    utf8proc_int32_t upper() const { return valid() ? utf8proc_toupper(code) : code; }
};

/// Takes the first character off a text that is not empty.
Character takeCharacter(std::string_view& text) {
    utf8proc_int32_t code = 0;
    // The length is 2 for "é" and negative for a lone 0xFF, which is then taken as one byte with
    // the code -1.
    const auto length = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                         static_cast<utf8proc_ssize_t>(text.size()), &code);
    const Character character = length > 0 ? Character{code, text.substr(0, static_cast<std::size_t>(length))}
                                           : Character{-1, text.substr(0, 1)};
    text.remove_prefix(character.bytes.size());
    return character;
}

void appendCode(std::string& text, utf8proc_int32_t code) {
    // Four bytes are the most that one code takes in UTF-8; the encoder returns how many it wrote.
    std::array<utf8proc_uint8_t, 4> bytes{};
    text.append(bytes.begin(), bytes.begin() + utf8proc_encode_char(code, bytes.data()));
}

}  // namespace

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (; !text.empty(); ++count) takeCharacter(text);
    return count;
}

// In "aéb" the character with index 2 begins at byte 3, since "é" takes two.
std::size_t characterOffset(std::string_view text, std::size_t index) {
    std::string_view rest = text;
    for (; index > 0 && !rest.empty(); --index) takeCharacter(rest);
    return text.size() - rest.size();
}

bool hasLowerCase(std::string_view text) {
    while (!text.empty()) {
        const Character character = takeCharacter(text);
        if (character.upper() != character.code) return true;
    }
    return false;
}

std::string upperCase(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        const Character character = takeCharacter(text);
        if (character.valid()) {
            appendCode(result, character.upper());
        } else {
            // Invalid bytes are copied as they are; only validUtf8() replaces them.
            result += character.bytes;
        }
    }
    return result;
}

std::string validUtf8(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        const Character character = takeCharacter(text);
        // A three-byte character cut off after two bytes gives two replacements, one for each
        // byte.
        result += character.valid() ? character.bytes : "\uFFFD";
    }
    return result;
}

}  // namespace tapmoor
