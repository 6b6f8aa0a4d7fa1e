/*
 * Ties advert buttons to a placement and a reward. A press goes through its handler to offer(),
 * which shows the advert if one is ready; the result comes back through a callback, and only a
 * finished advert pays. Some buttons also have a debounce timer, which a press starts and update()
 * runs out. The rewards write straight into the box, the duel, the double taps and the offline
 * earnings, all held by reference.
 */
#include "state/advert_rewards.h"

#include "model/counter.h"

namespace tapmoor {
namespace {

// The placements.
constexpr std::string_view bonus_video_ad = "x2Bonus";
constexpr std::string_view rewarded_video_ad = "rewardedVideo";
constexpr std::string_view gem_video_ad = "gem";
constexpr std::string_view tickets_video_ad = "tickets";
constexpr std::string_view offline_video_ad = "offline";

constexpr int kAdvertGems = 7;
constexpr int kOfflineAdvertGems = 2;

constexpr float kSupportDebounceSeconds = 2;
constexpr float kDebounceSeconds = 3;

/// Starts the debounce, and says whether this press came before it had counted any time.
bool accepts(Timer& debounce) {
    debounce.start();
    return debounce.atZero();
}

}  // namespace

AdvertRewards::AdvertRewards(clickBox& box, Duel& duel, DoubleTaps& doubleTaps, OfflineEarnings& offline,
                             Services& services, const References& scene, const Handlers& handlers)
    : box_(box),
      duel_(duel),
      doubleTaps_(doubleTaps),
      offline_(offline),
      services_(services),
      taskSlider_(scene.slider("taskSlider")),
      hpSkirmer_(scene.slider("hpSkirmer")),
      hpMiddleRobot_(scene.slider("hpMiddleRobot")),
      reviveOffer_(scene.panel("CanvasManager.CanvasADMORE")) {
    // The handlers capture this, so the object must stay in place for as long as a button can be
    // pressed.
    handlers.add("x2Bonus", [this] { x2Bonus(); });
    handlers.add("reviveSkirmer", [this] { reviveSkirmer(); });
    handlers.add("changeTask", [this] { changeTask(); });
    handlers.add("adSkirmerOneMore", [this] { adSkirmerOneMore(); });
    handlers.add("adLegendary", [this] { adLegendary(); });
    handlers.add("adGem", [this] { adGem(); });
    handlers.add("adTickets", [this] { adTickets(); });
    handlers.add("earnOfflineVIDEO", [this] { earnOfflineVIDEO(); });
}

void AdvertRewards::start() {
    services_.adverts.initialise(services_.settings.gameID);
    // Below 0 the support slot would never open.
    box_.adverts.watchedAds = std::max(box_.adverts.watchedAds, 0);
}

void AdvertRewards::update(float dt) {
    adTimerSupport_.expires(dt, kSupportDebounceSeconds);
    for (Timer* debounce : {&timerAdBox_, &timerADGems_, &checkEarn_}) debounce->expires(dt, kDebounceSeconds);
}

void AdvertRewards::offer(std::string_view placement, Reward reward, TaskKind deed) {
    if (!services_.adverts.isReady(placement)) return;
    services_.adverts.show(placement, [this, reward, deed](AdvertResult result) {
        // An advert that wasn't finished ends here, with no reward, no count and no step in the
        // task.
        if (result != AdvertResult::Finished) return;
        (this->*reward)();
        // The reward has been paid by now, so after changeTask() the slider is back at 0 before
        // advanceTask() gets it.
        addTo(box_.adverts.adWatched, 1);
        advanceTask(box_.task, deed, taskSlider_);
    });
}

void AdvertRewards::reviveSkirmer() {
    offer(rewarded_video_ad, &AdvertRewards::HandleShowResult);
}

void AdvertRewards::HandleShowResult() {
    duel_.robot = false;
    duel_.skirmer = true;
    duel_.showReview = true;
    reviveOffer_.hide();
    // The robot's health is scaled from what it has left, not from its maximum, while the skirmer
    // gets a full bar.
    hpMiddleRobot_.setValue(hpMiddleRobot_.value() * kBossHealthAfterRevive);
    hpSkirmer_.setValue(hpSkirmer_.maximum());
    box_.sounds.alreadyWinOrLose2 = false;
}

void AdvertRewards::adLegendary() {
    // accepts() comes first, so a press starts the debounce even if a legendary case is already
    // held and no advert follows.
    if (!accepts(timerAdBox_) || box_.wallet.caseLegendary != 0) return;
    offer(rewarded_video_ad, &AdvertRewards::HandleShowResult2);
}

void AdvertRewards::HandleShowResult2() {
    addTo(box_.wallet.caseLegendary, 1);
}

void AdvertRewards::adSkirmerOneMore() {
    if (accepts(adTimerSupport_)) offer(rewarded_video_ad, &AdvertRewards::HandleShowResult3);
}

void AdvertRewards::HandleShowResult3() {
    // This reward counts down: a finished advert takes 3 to 2, and 0 stays 0.
    if (box_.adverts.watchedAds > 0) --box_.adverts.watchedAds;
}

void AdvertRewards::adTickets() {
    if (box_.wallet.tickets < kMaxTickets) offer(tickets_video_ad, &AdvertRewards::HandleShowResult4);
}

void AdvertRewards::HandleShowResult4() {
    // Sets the count instead of adding to it, so the result is the maximum however many tickets
    // were left.
    box_.wallet.tickets = kMaxTickets;
}

void AdvertRewards::x2Bonus() {
    if (doubleTaps_.onOffer()) offer(bonus_video_ad, &AdvertRewards::HandleShowResult5);
}

void AdvertRewards::HandleShowResult5() {
    doubleTaps_.begin();
}

void AdvertRewards::adGem() {
    if (accepts(timerADGems_)) offer(gem_video_ad, &AdvertRewards::HandleShowResult6);
}

void AdvertRewards::HandleShowResult6() {
    addTo(box_.wallet.gems, kAdvertGems);
}

void AdvertRewards::changeTask() {
    // TaskKind::None keeps an advert that replaces the task from counting as an advert deed;
    // adWatched still goes up.
    offer(rewarded_video_ad, &AdvertRewards::HandleShowResult7, TaskKind::None);
}

void AdvertRewards::HandleShowResult7() {
    box_.task.checkRandomTask = true;
    taskSlider_.setValue(0);
}

void AdvertRewards::earnOfflineVIDEO() {
    // pending() comes first, so a press with nothing to claim doesn't start the debounce.
    if (offline_.pending() && accepts(checkEarn_)) offer(offline_video_ad, &AdvertRewards::HandleShowResult8);
}

void AdvertRewards::HandleShowResult8() {
    offline_.claimDoubled();
    addTo(box_.wallet.gems, kOfflineAdvertGems);
}

}  // namespace tapmoor
