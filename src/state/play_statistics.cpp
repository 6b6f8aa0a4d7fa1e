/*
 * Adds up the time played in seconds, minutes and hours, and writes it out with the tap total on
 * each update. Counting comes before showing, so the label never gets 60 minutes.
 */
#include "state/play_statistics.h"

#include "model/counter.h"

namespace tapmoor {
namespace {

constexpr float kSecondsPerMinute = 60;
constexpr int kMinutesPerHour = 60;

}  // namespace

PlayStatistics::PlayStatistics(Statistics& statistics, const References& scene)
    : statistics_(statistics),
      timeSpentText_(scene.label("timeSpentText")),
      allClicksSettings_(scene.label("allClicksSettings")) {}

void PlayStatistics::update(float dt) {
    countTime(dt);
    showTime();
    allClicksSettings_.print(statistics_.allClicks);
}

void PlayStatistics::countTime(float dt) {
    statistics_.timeSpentSeconds += dt;
    if (statistics_.timeSpentSeconds >= kSecondsPerMinute) {
        statistics_.timeSpentSeconds = 0;
        addTo(statistics_.timeSpentMinutes, 1);
    }
    // Checked after the seconds, so the step from 59:59 to the next hour is complete within one
    // update.
    if (statistics_.timeSpentMinutes >= kMinutesPerHour) {
        statistics_.timeSpentMinutes = 0;
        addTo(statistics_.timeSpentHours, 1);
    }
}

void PlayStatistics::showTime() {
    const int hours = statistics_.timeSpentHours;
    const NumberText minutes = twoDigits(whole(statistics_.timeSpentMinutes));
    const NumberText seconds = twoDigits(fixed(statistics_.timeSpentSeconds, 0));
    // Zero hours are left out: 07:05, but 1:07:05 an hour later.
    if (hours > 0) {
        timeSpentText_.print(hours, ":", minutes, ":", seconds);
    } else {
        timeSpentText_.print(minutes, ":", seconds);
    }
}

}  // namespace tapmoor
