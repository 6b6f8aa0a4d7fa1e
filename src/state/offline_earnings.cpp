/*
 * Works out how long the game was away and offers a share of the coins for it. Each update()
 * writes the current time to the preferences; start() and resume() read it back and store the gap
 * as hours, minutes and seconds, from which update() derives a percentage and the offer. Both must
 * therefore run before the next update(), which overwrites the reference and would leave a gap of
 * almost nothing. claim() pays the coins, clears the hours and minutes and moves the reference to
 * now.
 */
#include "state/offline_earnings.h"

#include <algorithm>

#include "model/amount.h"
#include "platform/log.h"
#include "state/upgrade_levels.h"

namespace tapmoor {
namespace {

constexpr std::string_view kReferenceKey = "old";
constexpr float kWholeCap = 100;
constexpr float kMinutesPerHour = 60;

constexpr AmountChain kOfferChain{.below = SmallAmount::Plain, .decimals{0, 1, 1, 2, 2}};
constexpr Text kBeforeTime{"You were offline for ", "Byles offline przez ", "Вы были в автономном режиме в течение "};
constexpr Text kAfterTime{" you earn:\n ", " uzbieralo sie: \n", " вы зарабатываете\n "};

/// How much of the level's longest paid time has passed, 0 to 100.
float percentOffline(const offlineTime& offline, const OfflineLevel& level) {
    // A level with no paid time earns nothing, and would divide by zero below.
    if (level.maxTimeOffline == 0) return 0;
    const float minutes = static_cast<float>(offline.minutes) + kMinutesPerHour * static_cast<float>(offline.hours);
    // With a limit of 120 minutes, 1 h 30 min gives 90 * 100 / 120 = 75. Past the limit the result
    // is exactly kWholeCap, so update() can test for it with ==.
    return std::min(minutes * kWholeCap / static_cast<float>(level.maxTimeOffline), kWholeCap);
}

}  // namespace

void storeOfflineReference(Services& services) {
    services.preferences.setString(kReferenceKey, whole(toBinary(services.clock.now())));
}

OfflineEarnings::OfflineEarnings(offlineTime& offline, clickBox& box, const CanvasManager& manager, Services& services,
                                 const References& scene, const Handlers& handlers)
    : offline_(offline),
      box_(box),
      manager_(manager),
      services_(services),
      canvasOffline_(scene.panel("CanvasManager.CanvasOffline")),
      timeOffline_(scene.label("offlineTime.timeOffline")),
      getOfflineText_(scene.label("offlineTime.getOfflineText")),
      getOfflineHOW_(scene.label("offlineTime.getOfflineHOW")),
      getOfflineHOWVIDEO_(scene.label("offlineTime.getOfflineHOWVIDEO")) {
    handlers.add("earnOffline", [this] {
        if (pending()) claim(offline_.getOffline);
    });
}

std::optional<Instant::duration> OfflineEarnings::timeAway() const {
    const auto stored = parseInteger(services_.preferences.getString(kReferenceKey, ""));
    const auto oldTime = stored ? fromBinary(*stored) : std::nullopt;
    // None is kept apart from zero time away: start() and resume() then leave the stored time
    // untouched.
    if (!oldTime) return {};
    // A clock that was set back is no time away.
    return std::max(services_.clock.now(), *oldTime) - *oldTime;
}

void OfflineEarnings::setTimeAway(Instant::duration away) {
    // Hours aren't wrapped into days: 26 h 5 min stays 26 and 5.
    const std::chrono::hh_mm_ss time(away);
    offline_.hours = static_cast<int>(time.hours().count());
    offline_.minutes = static_cast<int>(time.minutes().count());
    offline_.seconds = static_cast<int>(time.seconds().count());
    logDebug("away for " + std::to_string(offline_.hours) + " h " + std::to_string(offline_.minutes) + " min");
}

void OfflineEarnings::start() {
    if (const auto away = timeAway()) setTimeAway(*away);
}

void OfflineEarnings::resume() {
    const auto away = timeAway();
    if (!away) return;
    // Read before setTimeAway() overwrites these fields. An open offer of 1 h 20 min and another
    // 50 min away make 2 h 10 min.
    const auto offered = std::chrono::hours(offline_.hours) + std::chrono::minutes(offline_.minutes) +
                         std::chrono::seconds(offline_.seconds);
    setTimeAway(*away + (pending() ? offered : Instant::duration{}));
}

void OfflineEarnings::update() {
    storeOfflineReference(services_);

    const OfflineLevel* found = atLevel(kOfflineLevels, offline_.levelOffline);
    const OfflineLevel& level = found != nullptr ? *found : kOfflineLevels.front();
    const float percent = percentOffline(offline_, level);
    offline_.getOffline2 = 2 * offline_.getOffline;
    // The percentage runs from 0 to 100, so rate is the share of the coins for each percent: 2000
    // coins at a rate of 0.001 and 75 percent give 150.
    offline_.getOffline = box_.wallet.coins * level.rate * percent;
    showOffer(percent == kWholeCap ? &level.capReached : nullptr);

    // The news comes first.
    canvasOffline_.setEnabled(pending() && manager_.checkNews3 == 1 && offline_.levelOffline > 0);
}

void OfflineEarnings::showOffer(const Text* capReached) {
    // Printed first, because the sentence below takes its time from this label.
    timeOffline_.print(offline_.hours, ":", twoDigits(whole(offline_.minutes)), ":",
                       twoDigits(whole(offline_.seconds)));

    const auto language = box_.language.chosen();
    if (!language) {
        getOfflineText_.setText(plain(offline_.getOffline));
    } else if (capReached != nullptr) {
        getOfflineText_.setText(capReached->in(*language));
    } else {
        getOfflineText_.print(kBeforeTime.in(*language), timeOffline_.text(), kAfterTime.in(*language));
    }
    showAmount(getOfflineHOW_, offline_.getOffline, kOfferChain);
    showAmount(getOfflineHOWVIDEO_, offline_.getOffline2, kOfferChain);
}

void OfflineEarnings::claim(double coins) {
    box_.wallet.coins += coins;
    // percentOffline() reads just the hours and the minutes, so clearing them brings the next
    // computed offer to 0.
    offline_.hours = 0;
    offline_.minutes = 0;
    storeOfflineReference(services_);
    canvasOffline_.hide();
}

}  // namespace tapmoor
