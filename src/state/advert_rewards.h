// The eight buttons that show an advert, and what each pays when it is watched to its end.
#pragma once

#include "model/canvas_manager.h"
#include "model/click_box.h"
#include "platform/handlers.h"
#include "platform/services.h"
#include "state/double_taps.h"
#include "state/offline_earnings.h"

namespace tapmoor {

class AdvertRewards {
public:
    AdvertRewards(clickBox& box, Duel& duel, DoubleTaps& doubleTaps, OfflineEarnings& offline, Services& services,
                  const References& scene, const Handlers& handlers);

    void start();
    /// Runs out the times in which a button ignores further presses.
    void update(float dt);

private:
    using Reward = void (AdvertRewards::*)();

    /// Shows an advert if one is ready. Watched to its end, it pays the reward and counts as that deed for the task.
    void offer(std::string_view placement, Reward reward, TaskKind deed = TaskKind::Adverts);

    // Each button, and then its reward.
    void reviveSkirmer();
    void HandleShowResult();
    void adLegendary();
    void HandleShowResult2();
    void adSkirmerOneMore();
    void HandleShowResult3();
    void adTickets();
    void HandleShowResult4();
    void x2Bonus();
    void HandleShowResult5();
    void adGem();
    void HandleShowResult6();
    void changeTask();
    void HandleShowResult7();
    void earnOfflineVIDEO();
    void HandleShowResult8();

    clickBox& box_;
    Duel& duel_;
    DoubleTaps& doubleTaps_;
    OfflineEarnings& offline_;
    Services& services_;

    Timer adTimerSupport_;
    Timer timerAdBox_;
    Timer timerADGems_;
    Timer checkEarn_;

    Slider& taskSlider_;
    Slider& hpSkirmer_;
    Slider& hpMiddleRobot_;
    Panel& reviveOffer_;
};

}  // namespace tapmoor
