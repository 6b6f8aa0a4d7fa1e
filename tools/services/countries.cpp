/*
 * Looks up English country names and flag pictures in the system's data files, and works out the
 * user's country from the locale variables by way of `findCountry`. Nothing is cached, so a lookup
 * reads its file again.
 */
#include "services/countries.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/files.h"
#include "platform/text.h"

namespace tapmoor {
namespace {

constexpr std::string_view kCountryList = "/usr/share/iso-codes/json/iso_3166-1.json";
constexpr std::string_view kFlagFolder = "/usr/share/iso-flags-png-320x240";
constexpr std::size_t kCodeLength = 2;

}  // namespace

std::optional<Country> findCountry(std::string_view code) {
    // The comparison below is exact, and the list has its codes in capitals.
    const std::string wanted = upperCase(code);
    // The game knows this one by the name that geolocation services give it.
    if (wanted == "TR") return Country{wanted, "Turkey"};

    const auto list = nlohmann::json::parse(readFile(kCountryList));
    for (const auto& entry : list.at("3166-1")) {
        if (entry.at("alpha_2") != wanted) continue;
        // The common name is the everyday one: "Bolivia" rather than "Bolivia, Plurinational State
        // of".
        return Country{wanted, entry.at(entry.contains("common_name") ? "common_name" : "name").get<std::string>()};
    }
    return std::nullopt;
}

Country localeCountry() {
    for (const char* variable : {"LC_ALL", "LC_ADDRESS", "LANG"}) {
        const char* const value = std::getenv(variable);
        const std::string_view locale = value != nullptr ? value : "";
        // In "pl_PL.UTF-8" the mark is at 2 and the code is "PL". A locale such as "C" has no
        // mark, so the next variable is tried, as it is after an unknown code.
        const std::size_t mark = locale.find('_');
        if (mark == std::string_view::npos) continue;
        if (const auto country = findCountry(locale.substr(mark + 1, kCodeLength))) return *country;
    }
    return {"US", "United States"};
}

std::optional<std::string> flagOf(std::string_view code) {
    // The code becomes a file name, so it may be nothing but two letters.
    const auto isLetter = [](unsigned char byte) { return std::isalpha(byte) != 0; };
    if (code.size() != kCodeLength || !std::ranges::all_of(code, isLetter)) return std::nullopt;
    std::string name;
    // The files are named in lower case: "PL" becomes "pl.png".
    for (const char letter : code) name += static_cast<char>(std::tolower(letter));

    const auto file = std::filesystem::path(kFlagFolder) / (name + ".png");
    if (!std::filesystem::exists(file)) return std::nullopt;
    return readFile(file);
}

}  // namespace tapmoor
