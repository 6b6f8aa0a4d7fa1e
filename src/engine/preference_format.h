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
/// `misfits`. A number in either section is an int if it is a whole one (100.0 in the int section too), and otherwise
/// the nearest float (123456789123 in the int section too), unless it lies beyond every float. A float in the float
/// section stays a float, whole or not.
std::optional<PreferenceValues> decodePreferences(std::string_view text, std::vector<std::string>* misfits = nullptr);

/// The int that a number is exactly, if any.
std::optional<int> exactInt(double value);

}  // namespace tapmoor
