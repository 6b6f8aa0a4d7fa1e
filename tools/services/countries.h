// Country names and flags, from the system's iso-codes and iso-flags packages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tapmoor {

struct Country {
    /// Two capitals, such as "PL".
    std::string code;
    /// In English.
    std::string name;
};

/// The code may be in either case.
std::optional<Country> findCountry(std::string_view code);
/// The country of the user's locale; the United States if that names none.
Country localeCountry();
/// The bytes of a PNG.
std::optional<std::string> flagOf(std::string_view code);

}  // namespace tapmoor
