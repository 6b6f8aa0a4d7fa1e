// The preferences as JSON: {"int": {...}, "float": {...}, "string": {...}}. Every value reads back exactly.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tapmoor {

using PreferenceValues = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

std::string encodePreferences(const PreferenceValues& values);
/// Nothing for a damaged file. A single value that doesn't suit its section is left out.
std::optional<PreferenceValues> decodePreferences(std::string_view text);

}  // namespace tapmoor
