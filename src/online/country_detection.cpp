/*
 * Finds the player's country through a web service, shows its name and code in two labels, files
 * the country in the database under a key made from the ranking tag, and then fetches the flag.
 * The code label passes the result on: adopt() fills it, and DownloadImage() reads it once
 * checkDetect is 1. Replies arrive in callbacks that use this object, so it must still exist when
 * they do.
 */
#include "online/country_detection.h"

#include <fmt/core.h>

#include "platform/log.h"

namespace tapmoor {
namespace {

constexpr float kFlagRetrySeconds = 30;

/// The tag in hexadecimal: a nickname may hold anything, and databases refuse "#" and "." in a key, even escaped.
std::string playerKey(std::string_view tag) {
    std::string key = "player-";
    // Two digits for each byte, so "A#1" gives "player-412331".
    for (const char byte : tag) key += fmt::format("{:02x}", static_cast<unsigned char>(byte));
    return key;
}

}  // namespace

CountryDetection::CountryDetection(Localization& localization, const Identity& identity, const References& scene,
                                   Services& services)
    : localization_(localization),
      identity_(identity),
      settings_(services.settings),
      web_(services.web),
      textCountry_(scene.label("Localization.textCountry")),
      countryShortcuts_(scene.label("Localization.countryShortcuts")),
      YourRawImage_(scene.rawImage("Localization.YourRawImage")),
      flagWanted_(!settings_.flagURL.empty()) {}

void CountryDetection::DetectCountry() {
    if (localization_.checkDetect != 0 || settings_.geolocationURL.empty()) return;
    web_.get(settings_.geolocationURL + "/json", [this](const WebReply& reply) {
        if (const auto detected = reply.ok() ? readCountry(reply.body) : std::nullopt) adopt(*detected);
    });
}

void CountryDetection::adopt(const country2& detected) {
    textCountry_.setText(detected.country);
    countryShortcuts_.setText(detected.countryCode);
    localization_.checkDetect = 1;
    if (settings_.databaseURL.empty()) return;
    web_.putJson(fmt::format("{}{}.json", settings_.databaseURL, playerKey(rankingTag(identity_))),
                 toJson(User6{detected.country}), {});
}

void CountryDetection::DownloadImage(float dt) {
    if (!flagWanted_ || localization_.checkDetect == 0) return;
    untilFlagRetry_ -= dt;
    if (untilFlagRetry_ > 0) return;

    // Cleared before the request, so the frames that pass meanwhile don't send another. Only a
    // failed download sets it again, with a wait of 30 seconds.
    flagWanted_ = false;
    // The flag is no longer wanted by now, so such a code ends the attempts for this run.
    if (isDotSegment(countryShortcuts_.text())) return;
    const std::string MediaUrl = settings_.flagURL + escapePathSegment(countryShortcuts_.text()) + "/flat/64.png";
    web_.getImage(MediaUrl, [this](const WebReply& reply) {
        if (reply.ok()) return YourRawImage_.setTexture(reply.texture);
        logDebug(reply.error);
        flagWanted_ = true;
        untilFlagRetry_ = kFlagRetrySeconds;
    });
}

}  // namespace tapmoor
