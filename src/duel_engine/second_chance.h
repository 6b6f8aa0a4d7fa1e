// Vandrel's gift: once in a lucky duel, the fallen fighter gets up again with half its health.
#pragma once

#include "duel_engine/battle_text.h"
#include "duel_engine/health_bars.h"
#include "model/canvas_manager.h"
#include "model/click_box.h"

namespace tapmoor {

/// Neither the second chance nor the revive is offered in a duel younger than this, and so never outside one.
inline constexpr float kRescueFromSeconds = 3;

class SecondChance {
public:
    SecondChance(const clickBox& box, Duel& duel, HealthBars& bars, BattleText& text, const References& scene);

    /// Vandrel is owned and the duel's roll was lucky, whether or not the chance has been used.
    bool granted() const;
    bool overlayShown() const { return vandrelDoubleChanceImage_.enabled(); }

    /// Asks for it if the fighter is down and it is still to be had.
    void requestIfDue();
    void startIfRequested();
    void updateSequence(float dt);
    void cancelSequence() { duel_.vandrelDoubleChanceTimer.reset(); }

private:
    void showOverlay(bool shown);

    const clickBox& box_;
    Duel& duel_;
    HealthBars& bars_;
    BattleText& text_;
    Image& vandrelDoubleChanceImage_;
    Image& vandrelDoubleChanceBackground_;
};

}  // namespace tapmoor
