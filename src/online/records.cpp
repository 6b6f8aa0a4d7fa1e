#include "online/records.h"

#include <limits>
#include <nlohmann/json.hpp>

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

bool isInt(const Json& value) {
    using Limits = std::numeric_limits<int>;
    return value.is_number_integer() && value.get<double>() >= Limits::min() && value.get<double>() <= Limits::max();
}

bool isCountryText(const Json& value) {
    const auto* text = value.get_ptr<const std::string*>();
    return text != nullptr && !text->empty() && text->size() <= kLongestCountryText;
}

}  // namespace

std::optional<CountryRecord> readCountryRecord(std::string_view reply, std::string_view nameOfCountry) {
    Json record = parse(reply);
    if (record.is_null()) return CountryRecord{std::string(nameOfCountry), 0};
    if (!record.is_object() || !record["userName"].is_string() || !isInt(record["clicks"])) return std::nullopt;
    return CountryRecord{record["userName"].get<std::string>(), record["clicks"].get<int>()};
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
