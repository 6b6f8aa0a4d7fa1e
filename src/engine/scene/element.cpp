/*
 * Reads typed values out of the attributes of scene elements. The typed readers fetch their raw
 * value through text(), which also marks the attribute as known; rejectUnknownAttributes reports
 * what was never asked for, so it has to come after all reading. Numbers are worked out by Sum,
 * where terms, factors and operand call one another by precedence. Its errors travel as not a
 * number until parseNumber throws, with the file and line that Place::describe works out.
 */
#include <fmt/core.h>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/scene/markup.h"
#include "platform/compat.h"
#include "platform/references.h"

namespace tapmoor {
namespace {

/// Works out a sum of numbers and theme sizes. Anything malformed comes out as not a number.
class Sum {
public:
    Sum(std::string_view text, const Theme& theme, std::optional<Vec2> extent)
        : rest_(text), theme_(theme), extent_(extent) {}

    float evaluate() {
        const float value = terms();
        // Anything left over spoils the result: "2 3" stops before the 3 and isn't read as 2.
        return rest_.empty() ? value : NAN;
    }

private:
    // Leading spaces go even if the symbol isn't there. operand relies on that to reach its number
    // or name, and evaluate to find nothing left after trailing spaces.
    bool take(char symbol) {
        while (rest_.starts_with(' ')) rest_.remove_prefix(1);
        if (!rest_.starts_with(symbol)) return false;
        rest_.remove_prefix(1);
        return true;
    }

    float terms() {
        // Works from left to right, so "10 - 2 - 3" is 5.
        for (float value = factors();;) {
            if (take('+')) {
                value += factors();
            } else if (take('-')) {
                value -= factors();
            } else {
                return value;
            }
        }
    }

    float factors() {
        for (float value = operand();;) {
            if (take('*')) {
                value *= operand();
            } else if (take('/')) {
                value /= operand();
            } else {
                return value;
            }
        }
    }

    float operand() {
        // The sign belongs to the operand alone, which also allows "2 * -3".
        if (take('-')) return -operand();
        if (take('(')) {
            const float value = terms();
            return take(')') ? value : NAN;
        }
        std::size_t letters = 0;
        while (letters < rest_.size() && std::isalpha(static_cast<unsigned char>(rest_[letters])) != 0) ++letters;
        if (letters > 0) return named(letters);

        // Stays not a number if no digits can be read here, and so spoils the whole sum.
        float value = NAN;
        const char* end = compat::from_chars(rest_.data(), rest_.data() + rest_.size(), value).ptr;
        rest_.remove_prefix(end - rest_.data());
        return value;
    }

    float named(std::size_t length) {
        const std::string_view name = rest_.substr(0, length);
        rest_.remove_prefix(length);
        // W and H have a meaning only where the caller gives an extent, and there they hide theme
        // sizes of the same names. Elsewhere they are looked up like any other name.
        if (extent_ && name == "W") return extent_->x;
        if (extent_ && name == "H") return extent_->y;
        const auto size = theme_.sizes.find(name);
        return size == theme_.sizes.end() ? NAN : size->second;
    }

    std::string_view rest_;
    const Theme& theme_;
    std::optional<Vec2> extent_;
};

std::optional<Color> hexColor(std::string_view digits) {
    std::uint32_t bits = 0;
    const char* end = digits.data() + digits.size();
    // Parsing must reach the very end, so a stray character after valid digits is refused.
    if (compat::from_chars(digits.data(), end, bits, 16).ptr != end) return {};
    if (digits.size() == 6) {
        // Six digits have no alpha and become opaque: FF8000 turns into FF8000FF, which is (1,
        // 0.502, 0, 1).
        bits = bits << 8 | 0xFF;
    } else if (digits.size() != 8) {
        return {};
    }
    return Color(bits >> 24, bits >> 16 & 0xFF, bits >> 8 & 0xFF, bits & 0xFF) / 255.0F;
}

}  // namespace

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        // Empty pieces are dropped, so doubled, leading or trailing separators do no harm.
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string Place::describe() const {
    const std::string_view before = std::string_view(file->text).substr(0, std::max<std::ptrdiff_t>(offset, 0));
    // The line is one more than the number of line breaks before the offset, counted afresh here
    // since only errors need it.
    return fmt::format("{}:{}", file->name, 1 + compat::ranges::count(before, '\n'));
}

std::string_view Element::text(std::string_view name, std::string_view fallback) const {
    const auto found = compat::ranges::find(attributes, name, &Attribute::name);
    if (found == attributes.end()) return fallback;
    found->known = true;
    // An empty attribute counts as absent, so the fallback applies to both.
    return found->value.empty() ? fallback : found->value;
}

std::string_view Element::required(std::string_view name) const {
    if (!has(name)) fail("missing attribute", name);
    return text(name);
}

std::vector<std::string_view> Element::words(std::string_view name) const {
    return split(text(name), ' ');
}

bool Element::flag(std::string_view name, bool fallback) const {
    // Words other than "true" and "false" fail in indexOf instead of counting as false.
    return has(name) ? indexOf(text(name), {"false", "true"}) == 1 : fallback;
}

float Element::number(std::string_view name, float fallback) const {
    const std::string_view value = text(name);
    return value.empty() ? fallback : parseNumber(value);
}

std::vector<float> Element::numbers(std::string_view name, std::size_t count) const {
    std::vector<float> values;
    // Spaces separate the numbers, so a sum within such a list must be written without them: "W/2"
    // style, not "4 + 4".
    for (const std::string_view word : words(name)) values.push_back(parseNumber(word));
    // An absent attribute passes as an empty list, which callers must test for before they index
    // it.
    if (!values.empty() && values.size() != count) fail(fmt::format("{} numbers are needed in", count), name);
    return values;
}

Color Element::color(std::string_view name, Color fallback) const {
    const std::string_view value = text(name);
    return value.empty() ? fallback : parseColor(value);
}

float Element::parseNumber(std::string_view value, std::optional<Vec2> extent) const {
    const float result = Sum(value, *theme, extent).evaluate();
    // Catches malformed sums and also a division by zero, which comes out infinite or not a
    // number.
    if (!std::isfinite(result)) fail("malformed number", value);
    return result;
}

Color Element::parseColor(std::string_view value) const {
    const std::string_view base = value.substr(0, value.find('/'));
    std::optional<Color> result;
    if (base.starts_with('#')) {
        result = hexColor(base.substr(1));
    } else if (const auto named = theme->colors.find(base); named != theme->colors.end()) {
        result = named->second;
    }
    if (!result) fail("unknown colour", value);
    // What follows the first slash is a number that scales the alpha. It may be a sum itself:
    // "#FF0000/1/2" has the alpha 0.5.
    if (base.size() < value.size()) result->a *= parseNumber(value.substr(base.size() + 1));
    return *result;
}

int Element::indexOf(std::string_view value, std::initializer_list<std::string_view> options) const {
    const auto* found = compat::ranges::find(options, value);
    if (found == options.end()) fail("unknown value", value);
    // Callers cast this index to an enum or compare it with a fixed number, so the order of the
    // options matters.
    return static_cast<int>(found - options.begin());
}

void Element::fail(std::string_view problem, std::string_view name) const {
    // Only an element with a place of use has this part, which is then reported beside the place
    // where it is written.
    const std::string use = usedAt.file == nullptr ? "" : " (used at " + usedAt.describe() + ")";
    throw SceneError(fmt::format("{}: {} \"{}\" in <{}>{}", place.describe(), problem, name, tag, use));
}

void Element::rejectUnknownAttributes() const {
    for (const Attribute& attribute : attributes) {
        // An empty attribute is let through, as it has no effect on what text() returns.
        if (!attribute.known && !attribute.value.empty()) fail("unknown attribute", attribute.name);
    }
    for (const Element& child : children) child.rejectUnknownAttributes();
}

}  // namespace tapmoor
