/*
 * Turns numbers into text held in a NumberText, and parses integers. Both forms for real numbers,
 * the shortest digits and a fixed count of decimals, start from to_chars and then put in the
 * shared decimal separator. Changing it affects later calls only, and parsing ignores it.
 */
#include "platform/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "platform/compat.h"

namespace tapmoor {
namespace {

char decimalSeparator = '.';

/// Beyond these the digits would not fit a NumberText, so the number is written with an exponent.
constexpr double kLargestWrittenOut = 1e40;
constexpr double kSmallestWrittenOut = 1e-20;
constexpr int kMostDecimals = 2;

NumberText literal(std::string_view word) {
    NumberText text;
    text.length = static_cast<std::uint8_t>(word.copy(text.characters.data(), text.characters.size()));
    return text;
}

template <class... Arguments>
NumberText converted(Arguments... arguments) {
    NumberText text;
    char* const first = text.characters.data();
    const char* const last = compat::to_chars(first, first + text.characters.size(), arguments...).ptr;
    text.length = static_cast<std::uint8_t>(last - first);
    return text;
}

template <class Real>
NumberText shortest(Real value) {
    if (std::isnan(value)) return literal("NaN");
    if (std::isinf(value)) return literal(value > 0 ? "Infinity" : "-Infinity");
    // Negative zero equals 0 too, so it loses its sign here.
    if (value == 0) return literal("0");
    const double size = std::abs(value);
    const bool fits = size >= kSmallestWrittenOut && size < kLargestWrittenOut;
    NumberText text = converted(value, fits ? std::chars_format::fixed : std::chars_format::scientific);
    std::replace(text.characters.begin(), text.characters.begin() + text.length, '.', decimalSeparator);
    return text;
}

/// Adds one to the last digit. The first digit must leave room for the carry.
void increment(char* digit) {
    for (; *digit == '9'; --digit) *digit = '0';
    ++*digit;
}

/// Rounds the shortest decimal form, not the binary value: 1.005 is a half, although its nearest double lies below.
template <class Real>
NumberText rounded(Real value, int decimals) {
    const double size = std::abs(value);
    // Negated so that NaN, which fails the comparison, also goes to shortest, as do infinities.
    if (!(size < kLargestWrittenOut)) return shortest(value);
    const auto places = static_cast<std::size_t>(std::clamp(decimals, 0, kMostDecimals));

    const NumberText exact =
        size < kSmallestWrittenOut ? literal("0") : converted(std::abs(value), std::chars_format::fixed);
    const std::string_view source = exact;
    const std::size_t point = std::min(source.find('.'), source.size());
    // Places past the end of the shortest form read as zeros, so 2.5 with two places gives 2.50.
    const auto decimal = [&](std::size_t place) { return point + place < source.size() ? source[point + place] : '0'; };

    decltype(NumberText::characters) digits;
    // A spare zero in front takes the carry: 9.995 with two places goes from 0999 to 1000 and ends
    // as 10.00. When no carry reaches it, it is left out.
    digits[0] = '0';
    char* last = std::copy_n(source.data(), point, &digits[1]);
    for (std::size_t place = 1; place <= places; ++place) *last++ = decimal(place);
    // The first dropped digit alone decides. The sign is set aside, so halves round away from
    // zero: -2.5 without decimals becomes -3.
    if (decimal(places + 1) >= '5') increment(last - 1);
    char* const first = digits[0] == '0' ? &digits[1] : digits.data();

    NumberText text;
    char* out = text.characters.data();
    // Tests the rounded digits, so -0.001 with two places gives 0.00 without a minus.
    if (value < 0 && std::any_of(first, last, [](char digit) { return digit != '0'; })) *out++ = '-';
    out = std::copy(first, last - places, out);
    if (places > 0) *out++ = decimalSeparator;
    out = std::copy(last - places, last, out);
    text.length = static_cast<std::uint8_t>(out - text.characters.data());
    return text;
}

}  // namespace

NumberText whole(std::int64_t value) {
    return converted(value);
}

NumberText fixed(double value, int decimals) {
    return rounded(value, decimals);
}

NumberText fixed(float value, int decimals) {
    return rounded(value, decimals);
}

NumberText plain(double value) {
    return shortest(value);
}

NumberText plain(float value) {
    return shortest(value);
}

NumberText twoDigits(NumberText number) {
    // A minus counts as a character, so 7 becomes 07 but -5 stays.
    if (number.length != 1) return number;
    number.characters[1] = std::exchange(number.characters[0], '0');
    number.length = 2;
    return number;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
    // from_chars takes a minus but no plus. "+-5" keeps its plus and so fails, instead of reading
    // as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    std::int64_t value = 0;
    const char* const last = text.data() + text.size();
    const auto [stop, error] = compat::from_chars(text.data(), last, value);
    // Unread characters fail too: 12a gives nothing, not 12.
    if (error != std::errc() || stop != last) return std::nullopt;
    return value;
}

void setDecimalSeparator(char separator) {
    decimalSeparator = separator;
}

}  // namespace tapmoor
