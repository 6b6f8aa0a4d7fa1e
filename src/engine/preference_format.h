// The preferences as JSON: {"int": {...}, "float": {...}, "string": {...}}. Every value reads back exactly.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tapmoor {

using PreferenceValues = std::map<std::string, std::variant<int, float, std::string>, std::less<>>;

std::string encodePreferences(const PreferenceValues& values);
/// Nothing for a damaged file. A single value that doesn't suit its section is left out, and its key added to
/// `misfits`. A number of the other kind suits a section that can hold it exactly: 100.0 as an int, 7 as a float.
std::optional<PreferenceValues> decodePreferences(std::string_view text, std::vector<std::string>* misfits = nullptr);

/// The int or the float that a number of either kind is exactly, if any.
std::optional<int> exactInt(double value);
std::optional<float> exactFloat(std::int64_t value);

}  // namespace tapmoor
