// Numbers as the player reads them. Nothing here allocates, since labels are rewritten every frame.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tapmoor {

/// The text of one number. Use it as a string_view while it lives.
struct NumberText {
    std::array<char, 47> characters;
    std::uint8_t length = 0;

    // NOLINTNEXTLINE(google-explicit-constructor): it stands in for a text wherever one is wanted
    operator std::string_view() const { return {characters.data(), length}; }
};

NumberText whole(std::int64_t value);
/// With 0, 1 or 2 decimals; halves round away from zero.
NumberText fixed(double value, int decimals);
NumberText fixed(float value, int decimals);
/// The shortest plain form: "6", "0.005", "640".
NumberText plain(double value);
NumberText plain(float value);
/// A single digit gets a zero before it, as on a clock.
NumberText twoDigits(NumberText number);

/// Nothing for a text that is empty, too large or not wholly a decimal integer.
std::optional<std::int64_t> parseInteger(std::string_view text);

/// A point until the program sets the locale's own at start-up.
void setDecimalSeparator(char separator);

}  // namespace tapmoor
