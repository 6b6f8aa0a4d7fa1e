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
    /// Shows an advert if one is ready. Watched to its end, it pays the reward and counts as that deed for the task.
    void offer(std::string_view placement, std::function<void()> reward, TaskKind deed = TaskKind::Adverts);

    void x2Bonus();
    void reviveSkirmer();
    void changeTask();
    void adSkirmerOneMore();
    void adLegendary();
    void adGem();
    void adTickets();
    void earnOfflineVIDEO();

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
