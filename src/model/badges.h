// The thirteen badges, and the one way in which they are awarded.
#pragma once

#include "model/click_box.h"

namespace tapmoor {

enum class Badge {
    EasyRobot,
    MiddleRobot,
    HardRobot,
    ExtremeRobot,
    TwoFighters,
    FourFighters,
    NineFighters,
    Taps10k,
    Taps50k,
    Taps250k,
    PerClick,
    Bonus,
    Shards,
    First = EasyRobot,
    Last = Shards
};

struct BadgeInfo {
    /// Its image in the collection, and the sprite that this shows once the badge is won.
    std::string_view image;
    std::string_view unlocked;
    /// The large sprite of the popup.
    std::string_view full;
    /// The blanks push the sentence onto a line of its own.
    Text congratulation;
};

inline constexpr EnumArray<Badge, BadgeInfo> kBadges{
    BadgeInfo{"CanvasManager.badgeEasy",
              "clickBox.easyBossBeated",
              "clickBox.easyBossBeated",
              {"Congratulations!                       You got Easy Robot Badge!",
               "Gratulacje!                            Otrzymales odznake Latwego Robota!"}},
    BadgeInfo{"CanvasManager.badgeMedium",
              "clickBox.middleBossBeated",
              "clickBox.middleBossBeated",
              {"Congratulations!                       You got Middle Robot Badge!",
               "Gratulacje!                            Otrzymales odznake Sredniego Robota!"}},
    BadgeInfo{"CanvasManager.badgeHard",
              "clickBox.hardBossBeated",
              "clickBox.hardBossBeated",
              {"Congratulations!                       You got Hard Robot Badge!",
               "Gratulacje!                     Otrzymales odznake Trudnego Robota!"}},
    BadgeInfo{"CanvasManager.badgeExtreme",
              "clickBox.extremeBossBeated",
              "clickBox.extremeBossBeated",
              {"Congratulations!                       You got Extreme Robot Badge!",
               "Gratulacje!                     Otrzymales odznake Ekstremalnego Robota!"}},
    BadgeInfo{"CanvasManager.badge2Skirmers",
              "CanvasManager.unlocked2Skirmers",
              "clickBox.full2Skirmers",
              {"Congratulations!                       You got 2 Skirmers badge!",
               "Gratulacje!                       Otrzymales odznake 2 Bitkarzy!"}},
    BadgeInfo{"CanvasManager.badge4Skirmers",
              "CanvasManager.unlocked4Skirmers",
              "clickBox.full4Skirmers",
              {"Congratulations!                       You got 4 Skirmers badge!",
               "Gratulacje!                       Otrzymales odznake 4 Bitkarzy!"}},
    BadgeInfo{"CanvasManager.badge7Skirmers",
              "CanvasManager.unlocked7Skirmers",
              "clickBox.full7Skirmers",
              {"Congratulations!                       You got 9 Skirmers badge!",
               "Gratulacje!                       Otrzymales odznake 9 Bitkarzy!"}},
    BadgeInfo{"CanvasManager.badge10k",
              "CanvasManager.unlocked10k",
              "clickBox.full10k",
              {"Congratulations!                       You got 10,000 clicks badge!",
               "Gratulacje!                       Otrzymales odznake 10,000 klikniec!"}},
    BadgeInfo{"CanvasManager.badge50k",
              "CanvasManager.unlocked50k",
              "clickBox.full50k",
              {"Congratulations!                       You got 50,000 clicks badge!",
               "Gratulacje!                       Otrzymales odznake 50,000 klikniec!"}},
    BadgeInfo{"CanvasManager.badge1mln",
              "CanvasManager.unlocked1mln",
              "clickBox.full1mln",
              {"Congratulations!                       You got 250,000 clicks badge!",
               "Gratulacje!                     Otrzymales odznake 250,000 klikniec!"}},
    BadgeInfo{"CanvasManager.badgePerClick",
              "CanvasManager.unlockedPerClick",
              "clickBox.fullPerClickBadge",
              {"Congratulations!                       You got PerClick MAX badge!",
               "Gratulacje!                        Otrzymales odznake PerClick MAX!",
               "Поздравляем!                       Вы получили значок PerClick MAX!"}},
    BadgeInfo{"CanvasManager.badgeBonus",
              "CanvasManager.unlockedBonus",
              "clickBox.fullBonusBadge",
              {"Congratulations!                       You got Bonus MAX badge!",
               "Gratulacje!                            Otrzymales odznake Bonus MAX!",
               "Поздравляем!                       Вы получили знак Bonus MAX!"}},
    BadgeInfo{"CanvasManager.badgeShards",
              "CanvasManager.unlockedShards",
              "clickBox.fullShardsBadge",
              {"Congratulations!                       You got Shards MAX badge!",
               "Gratulacje!                             Otrzymales odznake Odlamkow MAX!",
               "Поздравляем!                       Вы получили знак Shards MAX!"}},
};

inline constexpr EnumArray<Boss, Badge> kBossBadges{Badge::EasyRobot, Badge::MiddleRobot, Badge::HardRobot,
                                                    Badge::ExtremeRobot};

/// A badge for counting up to a number.
struct Milestone {
    Badge badge;
    int count;
    int BadgeRecord::*flag;
};

// Each in the order of awarding: when several are due at once, the popup shows the last.
inline constexpr std::array kFighterMilestones{
    Milestone{Badge::TwoFighters, 2, &BadgeRecord::reach2Skirmers},
    Milestone{Badge::FourFighters, 4, &BadgeRecord::reach4Skirmers},
    Milestone{Badge::NineFighters, 9, &BadgeRecord::reach7Skirmers},
};
inline constexpr std::array kTapMilestones{
    Milestone{Badge::Taps250k, 250'000, &BadgeRecord::reach1mln},
    Milestone{Badge::Taps50k, 50'000, &BadgeRecord::reach50k},
    Milestone{Badge::Taps10k, 10'000, &BadgeRecord::reach10k},
};

class BadgeAwards {
public:
    BadgeAwards(clickBox& box, const References& scene);

    /// Counts the badge, unlocks its picture in the collection and opens the popup.
    void award(Badge badge);
    /// Awards the badge if the count has reached it for the first time, and says whether it did.
    bool awardIfReached(const Milestone& milestone, int count);
    /// Gives the badge's image in the collection its unlocked sprite.
    void showUnlocked(Badge badge);

private:
    struct Art {
        Image& image;
        const Sprite& unlocked;
        const Sprite& full;
    };

    clickBox& box_;
    EnumArray<Badge, Art> art_;
    /// The only badge with a word on it.
    Pictures shardsBadge_;
    Panel& popup_;
    Image& backgroundBadge_;
    Animator& entrance_;
    Image& picture_;
    Label& textBadgeGet_;
};

}  // namespace tapmoor
