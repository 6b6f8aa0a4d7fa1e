/*
 * Turns the state of the duel into pictures and animations. The constructor finds the scene's
 * objects and sprites by name and keeps them in arrays indexed by enum, so that later calls pick
 * by fighter, look or boss without another search. FighterAttack calls in at the moment of a blow,
 * while the update methods read the box, the duel and the health bars afresh and change none of
 * them.
 */
#include "duel_engine/fight_stage.h"

namespace tapmoor {
namespace {

// Entries are matched to Look by position, so a name out of place dresses a fighter in another's
// picture.
constexpr EnumArray<Look, std::string_view> kPortraits{
    "marvixDuels",
    "quibiDuels",
    "dunroDuels",
    "haggorDuels",
    "bokraDuels",
    "yuvaDuels",
    "ravikDuels",
    "jexiDuels",
    "korrinDuels",
    "wistraDuels",
    "marvixDuelsQRV",
    "haggorDuelsFJORN",
    "ravikDuelsMoonfang",
    "dunroDuelsSovrin",
    "quibiDuelsPUPKO",
    "bokraDuelsOgrim",
    "yuvaDuelsDotwing",
    "clickBox.cobblyDuels",
    "clickBox.bambearDuels",
    "marvixDuelsNebb",
    "clickBox.glamkoDuels",
    "zarelDuels",
};

constexpr EnumArray<Fighter, std::string_view> kMissileSprites{
    "marvixMissile", "quibiMissile", "dunroMissile", "haggorMissile", "bokraMissile",
    "yuvaMissile",   "ravikMissile", "jexiMissile",  "korrinMissile", "wistraMissile",
};

constexpr std::array<std::string_view, kMostShots> kMissiles{"missile1", "missile2", "missile3",
                                                             "missile4", "missile5", "missile6"};

constexpr EnumArray<ShardFighter, std::string_view> kShardMedals{"vandrelMedal", "omiraMedal", "fennickMedal"};

struct Arena {
    Text bossName;
    std::string_view hall;
};

constexpr EnumArray<Boss, Arena> kArenas{
    Arena{{"Easy Robot", "Łatwy Robot", "Лёгкий робот"}, "easyHall"},
    Arena{{"Middle Robot", "Średni Robot", "Средний робот"}, "middleHall"},
    Arena{{"Hard Robot", "Trudny Robot", "Сложный робот"}, "hardHall"},
    Arena{{"Extreme Robot", "Ekstremalny Robot", "Экстрим-робот"}, "extremeHall"},
};

}  // namespace

FightStage::FightStage(const clickBox& box, const Duel& duel, const HealthBars& bars, const References& scene)
    : box_(box),
      duel_(duel),
      bars_(bars),
      fightMiddleBoos_(scene.panel("fightMiddleBoos")),
      skirmersSelected_(scene.image("skirmersSelected")),
      fighterName_(scene.label("fighterName")),
      supportFigure_(scene.image("supportFigure")),
      supportMissile_(scene.image("supportMissile")),
      bossName_(scene.label("bossName")),
      duelHall_(scene.image("duelHall")),
      missiles_(mapRows(kMissiles, [&](std::string_view name) { return &scene.image(name); })),
      shardMedals_(mapEnum<ShardFighter>([&](ShardFighter fighter) { return &scene.image(kShardMedals[fighter]); })),
      portraits_(mapEnum<Look>([&](Look look) { return &scene.sprite(kPortraits[look]); })),
      missileSprites_(mapEnum<Fighter>([&](Fighter fighter) { return &scene.sprite(kMissileSprites[fighter]); })),
      halls_(mapEnum<Boss>([&](Boss boss) { return &scene.sprite(kArenas[boss].hall); })),
      beat_(scene.animator("beat")),
      skirmerAnimator_(scene.animator("skirmerAnimator")),
      bossAnimator_(scene.animator("bossAnimator")),
      criticalAnimator_(scene.animator("criticalAnimator")),
      turnAnimator_(scene.animator("turnAnimator")),
      fateAnimator_(scene.animator("fateAnimator")) {}

void FightStage::fighterAttacks(int missiles) {
    beat_.play("skirmer");
    // The count falls with each image passed, so with 3 the first three missiles are enabled and
    // the other three disabled. Disabling matters as much, since an earlier attack may have shown
    // more.
    for (Image* missile : missiles_) missile->setEnabled(missiles-- > 0);
}

void FightStage::fighterHits(Hit hit) {
    skirmerAnimator_.replay("hit");
    if (hit == Hit::Critical) criticalAnimator_.replay("onBoss");
}

void FightStage::bossHits(Hit hit) {
    bossAnimator_.replay("hit2");
    if (hit == Hit::Critical) criticalAnimator_.replay("onFighter");
}

void FightStage::updatePortrait() {
    const Fighter main = box_.team.selectedNumber;
    // With no main fighter the last portrait stays. Unlike the scenery, the portrait is set even
    // while the fight panel is hidden.
    if (main != Fighter::None) skirmersSelected_.setSprite(*portraits_[box_.looks.worn(main)]);
}

void FightStage::updateScenery() {
    if (!shown()) return;
    dressTeam();
    dressBoss();
    turnAnimator_.play(turnState());
    fateAnimator_.play(fateState());
}

void FightStage::dressTeam() {
    if (const Fighter main = box_.team.selectedNumber; main != Fighter::None) {
        fighterName_.setText(kFighters[main].name);
        // All six images get the sprite, even the disabled ones, so that fighterAttacks has only
        // to switch them on.
        for (Image* missile : missiles_) missile->setSprite(*missileSprites_[main]);
    }

    const Fighter support = box_.team.selectedNumber2;
    // Set both ways on each update, so that the figure and missile of a support who has been taken
    // off the team disappear.
    supportFigure_.setEnabled(support != Fighter::None);
    supportMissile_.setEnabled(support != Fighter::None);
    if (support != Fighter::None) {
        supportFigure_.setSprite(*portraits_[box_.looks.worn(support)]);
        supportMissile_.setSprite(*missileSprites_[support]);
    }

    for (const ShardFighter fighter : kAll<ShardFighter>) {
        shardMedals_[fighter]->setEnabled(box_.shardFighters[fighter].unlocked());
    }
}

void FightStage::dressBoss() {
    // Without a chosen boss there is no arena to look up, and the last name and hall stay.
    if (duel_.chooseRobot == Boss::None) return;
    showText(bossName_, kArenas[duel_.chooseRobot].bossName, box_.language);
    duelHall_.setSprite(*halls_[duel_.chooseRobot]);
}

std::string_view FightStage::turnState() const {
    // The order matters. An empty bar comes first because the pause timer may still run when the
    // fight ends. The pause comes before the turns because grantExtraAttack takes the turn from
    // both sides, which would otherwise read as "none".
    if (bars_.fightOver()) return "none";
    if (duel_.rowTimer.running) return "omiraRises";
    if (duel_.skirmer) return "fighterWindsUp";
    return duel_.robot ? "bossCharges" : "none";
}

std::string_view FightStage::fateState() const {
    // If both bars are empty the fight counts as won. A fighter on its second chance still shows
    // "lost" while its bar is at zero, although vandrelShowed is already set, and turns to "risen"
    // with the first healing.
    if (bars_.bossFell()) return "won";
    if (bars_.fighterFell()) return "lost";
    return duel_.vandrelShowed || duel_.showReview ? "risen" : "entered";
}

}  // namespace tapmoor
