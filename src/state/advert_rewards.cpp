#include "state/advert_rewards.h"

#include "model/counter.h"

namespace tapmoor {
namespace {

constexpr std::string_view kBonusPlacement = "x2Bonus";
constexpr std::string_view kRewardedPlacement = "rewardedVideo";
constexpr std::string_view kGemPlacement = "gem";
constexpr std::string_view kTicketsPlacement = "tickets";
constexpr std::string_view kOfflinePlacement = "offline";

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

void AdvertRewards::offer(std::string_view placement, std::function<void()> reward, TaskKind deed) {
    if (!services_.adverts.isReady(placement)) return;
    services_.adverts.show(placement, [this, reward = std::move(reward), deed](AdvertResult result) {
        if (result != AdvertResult::Finished) return;
        reward();
        addTo(box_.adverts.adWatched, 1);
        advanceTask(box_.task, deed, taskSlider_);
    });
}

void AdvertRewards::x2Bonus() {
    if (doubleTaps_.onOffer()) offer(kBonusPlacement, [this] { doubleTaps_.begin(); });
}

void AdvertRewards::reviveSkirmer() {
    offer(kRewardedPlacement, [this] {
        duel_.robot = false;
        duel_.skirmer = true;
        duel_.showReview = true;
        reviveOffer_.hide();
        hpMiddleRobot_.setValue(hpMiddleRobot_.value() * kBossHealthAfterRevive);
        hpSkirmer_.setValue(hpSkirmer_.maximum());
        box_.sounds.alreadyWinOrLose2 = false;
    });
}

void AdvertRewards::changeTask() {
    const auto reward = [this] {
        box_.task.checkRandomTask = true;
        taskSlider_.setValue(0);
    };
    offer(kRewardedPlacement, reward, TaskKind::None);
}

void AdvertRewards::adSkirmerOneMore() {
    if (!accepts(adTimerSupport_)) return;
    offer(kRewardedPlacement, [this] {
        if (box_.adverts.watchedAds > 0) --box_.adverts.watchedAds;
    });
}

void AdvertRewards::adLegendary() {
    if (!accepts(timerAdBox_) || box_.wallet.caseLegendary != 0) return;
    offer(kRewardedPlacement, [this] { addTo(box_.wallet.caseLegendary, 1); });
}

void AdvertRewards::adGem() {
    if (accepts(timerADGems_)) offer(kGemPlacement, [this] { addTo(box_.wallet.gems, kAdvertGems); });
}

void AdvertRewards::adTickets() {
    if (box_.wallet.tickets < kMaxTickets) offer(kTicketsPlacement, [this] { box_.wallet.tickets = kMaxTickets; });
}

void AdvertRewards::earnOfflineVIDEO() {
    if (!offline_.pending() || !accepts(checkEarn_)) return;
    offer(kOfflinePlacement, [this] {
        offline_.claimDoubled();
        addTo(box_.wallet.gems, kOfflineAdvertGems);
    });
}

}  // namespace tapmoor
