#include "engine/preference_format.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/text.h"

namespace tapmoor {
namespace {

using Json = nlohmann::json;
using FloatLimits = std::numeric_limits<float>;
using Number = std::variant<int, float>;

/// JSON has no numbers for these three, so they are words.
Json encodeFloat(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return value;
}

/// A JSON string must be valid UTF-8, so any other text is a list of its bytes.
Json encodeString(const std::string& value) {
    if (validUtf8(value) == value) return value;
    return std::vector<unsigned char>(value.begin(), value.end());
}

template <class Integer>
bool holds(const Json& value) {
    // The bounds as doubles, exactly: one past the largest value is a power of two, which the largest itself is not.
    const double end = std::ldexp(1.0, std::numeric_limits<Integer>::digits);
    return value.is_number_integer() && value.get<double>() >= -end && value.get<double>() < end;
}

/// The nearest float to a number of either kind, unless it lies beyond every float.
std::optional<float> nearestFloat(const Json& value) {
    // Straight from the integer, since rounding it to a double first could round it twice.
    if (value.is_number_unsigned()) return static_cast<float>(value.get<std::uint64_t>());
    if (value.is_number_integer()) return static_cast<float>(value.get<std::int64_t>());
    if (value.is_number_float() && std::abs(value.get<double>()) <= FloatLimits::max()) return value.get<float>();
    return std::nullopt;
}

/// A number that is a whole int stays one, which a float key also reads, as its nearest float. Any other number is
/// kept as its nearest float, which only a float key reads.
std::optional<Number> decodeNumber(const Json& value) {
    if (holds<int>(value)) return value.get<int>();
    if (value.is_number_float()) {
        if (const auto whole = exactInt(value.get<double>())) return *whole;
    }
    if (const auto real = nearestFloat(value)) return *real;
    return std::nullopt;
}

std::optional<Number> decodeInt(const Json& value) {
    return decodeNumber(value);
}

std::optional<Number> decodeFloat(const Json& value) {
    // A float that happens to be whole stays a float, and so reads back exactly as it was written.
    if (value.is_number_float()) return nearestFloat(value);
    if (value == "nan") return FloatLimits::quiet_NaN();
    if (value == "inf") return FloatLimits::infinity();
    if (value == "-inf") return -FloatLimits::infinity();
    return decodeNumber(value);
}

std::optional<std::string> decodeString(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (!value.is_array() || !std::all_of(value.begin(), value.end(), holds<unsigned char>)) return std::nullopt;
    const auto bytes = value.get<std::vector<unsigned char>>();
    return std::string(bytes.begin(), bytes.end());
}

PreferenceValues::mapped_type asValue(std::string text) {
    return text;
}

PreferenceValues::mapped_type asValue(Number number) {
    return std::visit([](auto value) -> PreferenceValues::mapped_type { return value; }, number);
}

bool decodeSection(const Json& file, const char* name, auto decode, PreferenceValues& values,
                   std::vector<std::string>* misfits) {
    const auto section = file.find(name);
    if (section == file.end() || !section->is_object()) return false;
    for (const auto& [key, stored] : section->items()) {
        if (auto value = decode(stored)) {
            values.emplace(key, asValue(std::move(*value)));
        } else if (misfits != nullptr) {
            misfits->push_back(key);
        }
    }
    return true;
}

}  // namespace

std::optional<int> exactInt(double value) {
    using Limits = std::numeric_limits<int>;
    if (!(value >= Limits::min() && value <= Limits::max()) || std::trunc(value) != value) return std::nullopt;
    return static_cast<int>(value);
}

std::string encodePreferences(const PreferenceValues& values) {
    Json file{{"int", Json::object()}, {"float", Json::object()}, {"string", Json::object()}};
    for (const auto& [key, value] : values) {
        if (const auto* integer = std::get_if<int>(&value)) file["int"][key] = *integer;
        if (const auto* real = std::get_if<float>(&value)) file["float"][key] = encodeFloat(*real);
        if (const auto* text = std::get_if<std::string>(&value)) file["string"][key] = encodeString(*text);
    }
    return file.dump(1, ' ', false, Json::error_handler_t::replace) + '\n';
}

std::optional<PreferenceValues> decodePreferences(std::string_view text, std::vector<std::string>* misfits) {
    const Json file = Json::parse(text, nullptr, false);
    PreferenceValues values;
    if (decodeSection(file, "int", decodeInt, values, misfits) &&
        decodeSection(file, "float", decodeFloat, values, misfits) &&
        decodeSection(file, "string", decodeString, values, misfits)) {
        return values;
    }
    return std::nullopt;
}

}  // namespace tapmoor
