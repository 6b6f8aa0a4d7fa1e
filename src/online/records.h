// The JSON records of the cloud database and the geolocation service.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tapmoor {

/// The taps of one group of countries.
struct CountryRecord {
    std::string userName;
    int clicks = 0;

    bool operator==(const CountryRecord&) const = default;
};

/// Stored once for each player.
struct User6 {
    std::string country;
};

/// Where the geolocation service places the player.
struct country2 {
    std::string country;
    std::string countryCode;
};

/// `null` is a record with no taps, in the name given. Nothing for any other reply that is not a whole record.
std::optional<CountryRecord> readCountryRecord(std::string_view reply, std::string_view nameOfCountry);
/// The same into a record kept from one read to the next, whose name keeps its room: it allocates only when a name is
/// longer than any before. What it holds after a reply that is not a record is unspecified.
bool readCountryRecord(std::string_view reply, std::string_view nameOfCountry, CountryRecord& into);
/// Nothing unless both members are there, and neither is empty or absurdly long.
std::optional<country2> readCountry(std::string_view reply);

std::string toJson(const CountryRecord& record);
std::string toJson(const User6& record);

}  // namespace tapmoor
