#include "online/records.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace tapmoor {
namespace {

using Json = nlohmann::ordered_json;

/// Anything larger is no record, and would take longer than a frame to parse.
constexpr std::size_t kLargestRecord = 16'384;
/// The name and the code go into the save.
constexpr std::size_t kLongestCountryText = 128;

Json parse(std::string_view reply) {
    return reply.size() <= kLargestRecord ? Json::parse(reply, nullptr, false) : Json(Json::value_t::discarded);
}

std::string dump(const Json& record) {
    return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool isCountryText(const Json& value) {
    const auto* text = value.get_ptr<const std::string*>();
    return text != nullptr && !text->empty() && text->size() <= kLongestCountryText;
}

constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr int hexDigit(char c) {
    constexpr int kTen = 10;
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + kTen;
    if (c >= 'A' && c <= 'F') return c - 'A' + kTen;
    return -1;
}

/// A JSON text read in one pass without building a document, so that reading a record takes no room but what the
/// caller keeps. It accepts exactly what the JSON library's strict parser does: a byte order mark may lead, a NUL byte
/// ends the text where a token could start, strings must be UTF-8 without control characters, and escaped surrogates
/// must pair.
class JsonText {
public:
    explicit JsonText(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    /// Steps over the byte order mark, if there is a whole one.
    bool begins() {
        if (at_ == end_ || *at_ != '\xEF') return true;
        if (end_ - at_ < 3 || at_[1] != '\xBB' || at_[2] != '\xBF') return false;
        at_ += 3;
        return true;
    }

    /// The character that starts the next token, NUL at the end.
    char next() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r')) ++at_;
        return at_ == end_ ? '\0' : *at_;
    }

    bool ends() { return next() == '\0'; }

    bool take(char token) {
        if (next() != token || at_ == end_) return false;
        ++at_;
        return true;
    }

    bool literal(std::string_view word) {
        next();
        if (between(at_, end_).substr(0, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    /// Gives the decoded text to `add` in pieces.
    template <class Add>
    bool string(Add&& add) {
        if (!take('"')) return false;
        while (true) {
            const char* const run = at_;
            while (at_ != end_ && *at_ != '"' && *at_ != '\\' && !isControl(*at_)) {
                const int length = utf8Length();
                if (length == 0) return false;
                at_ += length;
            }
            if (at_ != run) add(between(run, at_));
            if (at_ == end_ || isControl(*at_)) return false;
            if (*at_++ == '"') return true;
            if (!escape(add)) return false;
        }
    }

    /// Leaves `value` with the number if it is a whole one that an int holds, and with nothing otherwise.
    bool number(std::optional<int>& value) {
        constexpr int kBase = 10;
        next();
        value.reset();
        const bool negative = at_ != end_ && *at_ == '-';
        if (negative) ++at_;
        if (at_ == end_ || !isDigit(*at_)) return false;
        // Past what an int holds either way, and far from overflowing.
        constexpr std::int64_t kBeyond = std::int64_t{std::numeric_limits<int>::max()} + 2;
        std::int64_t magnitude = 0;
        if (*at_ == '0') {
            ++at_;
        } else {
            for (; at_ != end_ && isDigit(*at_); ++at_) {
                magnitude = std::min(magnitude * kBase + (*at_ - '0'), kBeyond);
            }
        }
        bool whole = true;
        if (at_ != end_ && *at_ == '.') {
            whole = false;
            ++at_;
            if (!digits()) return false;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            whole = false;
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (!digits()) return false;
        }
        const std::int64_t number = negative ? -magnitude : magnitude;
        if (whole && std::in_range<int>(number)) value = static_cast<int>(number);
        return true;
    }

    /// Any one value, however deeply nested, checked as strictly as the rest.
    bool skipValue() {
        // Whether each open level is an object. No text short enough to be read nests deeper.
        std::bitset<kLargestRecord> inObject;
        std::size_t depth = 0;
        const auto ignore = [](std::string_view /*piece*/) {};
        while (true) {
            const char first = next();
            bool read = true;
            if (first == '{' || first == '[') {
                ++at_;
                if (!take(first == '{' ? '}' : ']')) {
                    inObject[depth++] = first == '{';
                    if (first == '{' && !(string(ignore) && take(':'))) return false;
                    continue;
                }
            } else if (first == '"') {
                read = string(ignore);
            } else if (first == '-' || isDigit(first)) {
                std::optional<int> unused;
                read = number(unused);
            } else {
                read = literal(first == 't' ? "true" : first == 'f' ? "false" : "null");
            }
            if (!read) return false;
            // A value is whole: close the levels that it ends, or go on to the next value.
            while (true) {
                if (depth == 0) return true;
                const bool object = inObject[depth - 1];
                if (take(',')) {
                    if (object && !(string(ignore) && take(':'))) return false;
                    break;
                }
                if (!take(object ? '}' : ']')) return false;
                --depth;
            }
        }
    }

private:
    static bool isControl(char c) { return static_cast<unsigned char>(c) < 0x20; }

    static std::string_view between(const char* from, const char* to) {
        return {from, static_cast<std::size_t>(to - from)};
    }

    /// The length of the UTF-8 sequence that starts here, 0 if it is none, an overlong or a surrogate one.
    int utf8Length() const {
        const auto byte = [&](std::ptrdiff_t index) -> unsigned {
            return index < end_ - at_ ? static_cast<unsigned char>(at_[index]) : 0;
        };
        const auto within = [&](std::ptrdiff_t index, unsigned low, unsigned high) {
            return byte(index) >= low && byte(index) <= high;
        };
        const unsigned lead = byte(0);
        if (lead < 0x80) return 1;
        if (lead >= 0xC2 && lead <= 0xDF) return within(1, 0x80, 0xBF) ? 2 : 0;
        if (lead >= 0xE0 && lead <= 0xEF) {
            const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
            const unsigned high = lead == 0xED ? 0x9F : 0xBF;
            return within(1, low, high) && within(2, 0x80, 0xBF) ? 3 : 0;
        }
        if (lead >= 0xF0 && lead <= 0xF4) {
            const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
            const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
            return within(1, low, high) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
        }
        return 0;
    }

    bool digits() {
        const char* const first = at_;
        while (at_ != end_ && isDigit(*at_)) ++at_;
        return at_ != first;
    }

    /// The four hexadecimal digits of a \u escape, or -1.
    int codeUnit() {
        constexpr int kDigits = 4;
        constexpr int kBase = 16;
        if (end_ - at_ < kDigits) return -1;
        int unit = 0;
        for (int index = 0; index < kDigits; ++index) {
            const int digit = hexDigit(*at_++);
            if (digit < 0) return -1;
            unit = unit * kBase + digit;
        }
        return unit;
    }

    /// What follows a backslash.
    template <class Add>
    bool escape(Add&& add) {
        if (at_ == end_) return false;
        const char kind = *at_++;
        constexpr std::string_view kWritten = "\"\\/bfnrt";
        constexpr std::string_view kMeant = "\"\\/\b\f\n\r\t";
        if (const auto simple = kWritten.find(kind); simple != std::string_view::npos) {
            add(kMeant.substr(simple, 1));
            return true;
        }
        if (kind != 'u') return false;
        int point = codeUnit();
        if (point < 0 || (point >= 0xDC00 && point <= 0xDFFF)) return false;
        if (point >= 0xD800 && point <= 0xDBFF) {
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
            at_ += 2;
            const int low = codeUnit();
            if (low < 0xDC00 || low > 0xDFFF) return false;
            point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
        }
        std::array<char, 4> bytes{};
        std::size_t length = 0;
        const auto put = [&](int bits) { bytes.at(length++) = static_cast<char>(bits); };
        if (point < 0x80) {
            put(point);
        } else if (point < 0x800) {
            put(0xC0 | (point >> 6));
            put(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            put(0xE0 | (point >> 12));
            put(0x80 | ((point >> 6) & 0x3F));
            put(0x80 | (point & 0x3F));
        } else {
            put(0xF0 | (point >> 18));
            put(0x80 | ((point >> 12) & 0x3F));
            put(0x80 | ((point >> 6) & 0x3F));
            put(0x80 | (point & 0x3F));
        }
        add(std::string_view(bytes.data(), length));
        return true;
    }

    const char* at_;
    const char* end_;
};

/// A member's name, kept only as far as the longest name looked for.
class Key {
public:
    void add(std::string_view piece) {
        if (length_ + piece.size() > kRoom) {
            length_ = kRoom + 1;
            return;
        }
        piece.copy(text_.data() + length_, piece.size());
        length_ += piece.size();
    }

    bool is(std::string_view name) const { return length_ <= kRoom && std::string_view(text_.data(), length_) == name; }

private:
    static constexpr std::size_t kRoom = 8;
    std::array<char, kRoom> text_{};
    std::size_t length_ = 0;
};

}  // namespace

bool readCountryRecord(std::string_view reply, std::string_view nameOfCountry, CountryRecord& into) {
    if (reply.size() > kLargestRecord) return false;
    JsonText json(reply);
    if (!json.begins()) return false;
    if (json.next() == 'n') {
        if (!json.literal("null") || !json.ends()) return false;
        into.userName.assign(nameOfCountry);
        into.clicks = 0;
        return true;
    }
    // Of a member given twice, the last counts.
    bool named = false;
    std::optional<int> clicks;
    if (!json.take('{')) return false;
    if (!json.take('}')) {
        do {
            Key key;
            if (!json.string([&](std::string_view piece) { key.add(piece); }) || !json.take(':')) return false;
            const char first = json.next();
            bool read = true;
            if (key.is("userName") && first == '"') {
                into.userName.clear();
                read = named = json.string([&](std::string_view piece) { into.userName.append(piece); });
            } else if (key.is("clicks") && (first == '-' || isDigit(first))) {
                read = json.number(clicks);
            } else {
                if (key.is("userName")) named = false;
                if (key.is("clicks")) clicks.reset();
                read = json.skipValue();
            }
            if (!read) return false;
        } while (json.take(','));
        if (!json.take('}')) return false;
    }
    if (!json.ends() || !named || !clicks) return false;
    into.clicks = *clicks;
    return true;
}

std::optional<CountryRecord> readCountryRecord(std::string_view reply, std::string_view nameOfCountry) {
    CountryRecord record;
    if (!readCountryRecord(reply, nameOfCountry, record)) return std::nullopt;
    return record;
}

std::optional<country2> readCountry(std::string_view reply) {
    Json record = parse(reply);
    if (!record.is_object() || !isCountryText(record["country"]) || !isCountryText(record["countryCode"])) {
        return std::nullopt;
    }
    return country2{record["country"].get<std::string>(), record["countryCode"].get<std::string>()};
}

std::string toJson(const CountryRecord& record) {
    return dump({{"userName", record.userName}, {"clicks", record.clicks}});
}

std::string toJson(const User6& record) {
    return dump({{"country", record.country}});
}

}  // namespace tapmoor
