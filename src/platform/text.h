// UTF-8 text by characters. A byte that is not valid UTF-8 counts as one character.
#pragma once

#include <string>
#include <string_view>

namespace tapmoor {

std::size_t characterCount(std::string_view text);
/// Where the character with that index begins; the size of the text if it has no such character.
std::size_t characterOffset(std::string_view text, std::size_t index);

/// Whether upperCase() would change the text. It doesn't allocate.
bool hasLowerCase(std::string_view text);
std::string upperCase(std::string_view text);

/// The text with each invalid byte replaced by U+FFFD.
std::string validUtf8(std::string_view text);

}  // namespace tapmoor
