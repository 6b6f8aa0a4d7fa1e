/*
 * Keeps the boss cards in step with the saved progress: prizes follow whether a boss is beaten,
 * and the picture and timer follow its cooldown. updateCooldowns also runs the cooldowns down, in
 * the box's own data, so they advance only when it is called.
 */
#include "duel_setup/boss_cards.h"

namespace tapmoor {
namespace {

struct CardNames {
    std::string_view robot;
    std::string_view normal;
    std::string_view normalPolish;
    std::string_view wait;
    std::string_view timerText;
    std::string_view chest;
    std::string_view ticket;
};

// Only the extreme boss has a Polish picture of its own; the others name one sprite twice, so that
// no card needs a special case.
constexpr EnumArray<Boss, CardNames> kCards{
    CardNames{"robotEasy", "easyNormal", "easyNormal", "easyWait", "easyTimerText", "chest11", "ticketEasy"},
    CardNames{"robotMiddle", "mediumNormal", "mediumNormal", "mediumWait", "mediumTimerText", "chest22",
              "ticketMedium"},
    CardNames{"robotHard", "hardNormal", "hardNormal", "hardWait", "hardTimerTEXT", "chest33", "ticketHard"},
    CardNames{"robotExtreme", "extremeNormal", "extremeNormalPL", "extremeWait", "extremeTimerText", "chest44",
              "ticketExtreme"},
};

constexpr float kSecondsPerMinute = 60;

void showTimeLeft(Label& label, const Cooldown& cooldown) {
    const NumberText seconds = fixed(cooldown.seconds, 0);
    // 4 minutes and 7 seconds read 04:07.
    label.print("0", plain(cooldown.minutes), seconds.length == 1 ? ":0" : ":", seconds);
}

/// Written so that a saved time that is not a number runs out too.
void countDown(Cooldown& cooldown, float dt) {
    cooldown.seconds -= dt;
    if (!(cooldown.seconds > 0)) {
        cooldown.minutes -= 1;
        cooldown.seconds = kSecondsPerMinute;
    }
    // From 2 minutes and 0.01 seconds, a frame of 0.02 leads to 1 minute and 60 seconds. From 0
    // minutes it leads to -1, and the cooldown is cleared.
    if (!(cooldown.minutes >= 0)) cooldown = {};
}

}  // namespace

BossCards::BossCards(clickBox& box, const References& scene)
    : bosses_(box.bosses), language_(box.language), cards_(mapEnum<Boss>([&](Boss boss) {
          const CardNames& names = kCards[boss];
          return Card{scene.image(names.robot), scene.sprite(names.normal),   scene.sprite(names.normalPolish),
                      scene.sprite(names.wait), scene.label(names.timerText), scene.image(names.chest),
                      scene.image(names.ticket)};
      })) {}

void BossCards::showPrizes() {
    for (const Boss boss : kAll<Boss>) {
        cards_[boss].chest.setEnabled(!bosses_[boss].beaten());
        cards_[boss].ticket.setEnabled(bosses_[boss].beaten());
    }
}

void BossCards::updateCooldowns(float dt) {
    const bool polish = language_.chosen() == Language::Polish;
    for (const Boss boss : kAll<Boss>) {
        const Card& card = cards_[boss];
        Cooldown& cooldown = bosses_[boss].cooldown;
        // The label is written before the countdown, so it shows the time as it stood at the start
        // of the frame. A cooldown that ends below gives the card its normal picture back on the
        // next call.
        showTimeLeft(card.timerText, cooldown);
        card.timerText.setEnabled(cooldown.running());
        if (cooldown.running()) {
            card.robot.setSprite(card.wait);
            countDown(cooldown, dt);
        } else {
            card.robot.setSprite(polish ? card.normalPolish : card.normal);
        }
    }
}

}  // namespace tapmoor
