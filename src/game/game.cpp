#include "game/game.h"

#include "game/features.h"
#include "platform/log.h"

namespace tapmoor {
namespace {

/// The order of the start and of a frame. What a step changes is seen by later steps at once, and by earlier ones a
/// frame later.
class Game : public Gameplay, private Features {
public:
    Game(Scene& loaded, HandlerTable& table, Services& engine)
        : Features{engine, References(loaded, "clickBox"), Handlers(table, "clickBox")} {}

    void start() override;
    void update(float dt) override;
    void suspend() override;
    void resume() override;

private:
    void updateGameState(float dt);
    void updateScreenManager(float dt);
};

// The save store comes first: all the others work on what it loads.
void Game::start() {
    guarded("load", [&] { saveStore.start(); });
    guarded("tag, price factor and looks", [&] { gameStart.start(); });
    guarded("music", [&] { volumes.start(); });
    guarded("task candidate", [&] { taskCard.start(); });
    guarded("advert service", [&] { advertRewards.start(); });
    guarded("first score upload", [&] { scoreUploads.start(); });
    guarded("first screens", [&] { navigation.start(); });
    guarded("time away", [&] { offlineEarnings.start(); });
    guarded("country detection", [&] { countryDetection.DetectCountry(); });
    guarded("leaderboards", [&] { leaderboards.start(); });
}

void Game::update(float dt) {
    updateGameState(dt);
    updateScreenManager(dt);
    guarded("save store", [&] { saveStore.update(dt); });
    guarded("offline earnings", [&] { offlineEarnings.update(); });
    guarded("country totals", [&] { countryRanking.RetrieveFromDatabase(dt); });
    guarded("flag", [&] { countryDetection.DownloadImage(dt); });
    guarded("fighter duel", [&] { fighterDuel.update(dt); });
    guarded("album slots", [&] { album.updateSlots(); });
    guarded("flare", [&] { flare.update(dt); });
}

void Game::updateGameState(float dt) {
    guarded("creator code", [&] { creatorCode.update(); });
    guarded("shop", [&] { shop.update(dt); });
    guarded("delayed score upload", [&] { scoreUploads.update(dt); });
    guarded("ranking labels", [&] { rankingLabels.update(); });
    guarded("gems", [&] { shop.showGems(dt); });
    guarded("task", [&] { taskCard.update(); });
    guarded("name effect", [&] { nameEffect.update(dt); });

    guarded("advert debounces", [&] { advertRewards.update(dt); });
    guarded("tap gate", [&] { streak.updateGate(dt); });
    guarded("chromatic prizes", [&] { chromaticCase.markPrizes(); });
    guarded("boss prizes", [&] { bossCards.showPrizes(); });
    guarded("special nickname", [&] { account.refuseSpecialNickname(); });
    guarded("boss cooldowns", [&] { bossCards.updateCooldowns(dt); });
    guarded("x2 bonus", [&] { doubleTaps.update(dt); });
    guarded("fan page button", [&] { hallOfGlory.update(); });
    guarded("gold particle", [&] { levelPass.placeGoldParticle(); });

    guarded("sticker sparkle", [&] { album.updateSparkle(dt); });
    guarded("wallpaper", [&] { wallpaperPicker.update(); });
    guarded("avatar", [&] { avatarPicker.update(); });
    guarded("ranking name length", [&] { account.limitRankingName(); });
    guarded("Zarel", [&] { levelPass.grantZarel(); });
    guarded("level", [&] { playerLevel.update(dt); });
    guarded("nickname", [&] { account.update(dt); });
    guarded("pass progress", [&] { levelPass.showProgress(); });
    guarded("name plate", [&] { namePlate.update(); });
    guarded("hit sound clip", [&] { bossDuel.updateHitClip(); });
    guarded("volumes", [&] { volumes.update(); });
    guarded("language switch", [&] { languageSwitch.update(); });
    guarded("early avatar", [&] { avatarPicker.showEarlyUnlocks(); });
    guarded("early wallpapers", [&] { wallpaperPicker.showEarlyUnlocks(); });

    guarded("case screen", [&] { caseScreen.update(); });
    guarded("skin marks", [&] { skinPicker.update(); });
    guarded("level 9 reward", [&] { levelPass.grantLegendaryCases(); });
    guarded("chromatic case", [&] { chromaticCase.update(dt); });
    guarded("legendary case", [&] { legendaryCase.update(dt); });

    guarded("shards screen", [&] { shardStatus.update(); });
    guarded("follow offer", [&] { followBonus.showOffer(); });
    guarded("tab labels", [&] { fighterLists.updateTabLabels(); });
    guarded("time played and tap total", [&] { playStatistics.update(dt); });
    guarded("tap badges", [&] { badgeCollection.awardTapBadges(); });

    guarded("tap value", [&] { tapValue.update(); });
    guarded("unlock cut-scenes", [&] { shardUnlocks.updateCutScenes(dt); });
    guarded("streak", [&] { streak.updateStreak(dt); });
    guarded("coin fountain", [&] { tap.update(dt); });
    guarded("shard popup", [&] { shardDrop.update(dt); });
    guarded("fighter prices", [&] { fighterMarket.updatePrices(); });
    guarded("fighter marks", [&] { fighterMarks.update(); });
    guarded("fighter choice", [&] { fighterChoice.update(); });
    guarded("shard fighter marks", [&] { shardMarks.update(); });
    guarded("tickets", [&] { tickets.update(dt); });
    guarded("fighter buy buttons", [&] { fighterMarket.updateBuyButtons(); });
    guarded("team slots", [&] { teamSlots.update(); });
    guarded("advert banner", [&] { advertBanner.update(dt); });
    guarded("health labels", [&] { bossDuel.updateHealthLabels(dt); });
    guarded("shop offers", [&] { shop.showOffers(); });
    guarded("upgrade offers", [&] { upgradeShop.update(dt); });
    guarded("upgrade progress", [&] { upgradeProgress.update(); });
}

void Game::updateScreenManager(float dt) {
    guarded("skin strip arrows", [&] { skinStrips.updateArrows(); });
    guarded("language screen", [&] { account.closeLanguageScreen(); });
    guarded("follow bonus", [&] { followBonus.update(dt); });
    guarded("badge collection", [&] { badgeCollection.update(dt); });
    guarded("badge popup", [&] { badgePopup.update(dt); });
    guarded("boss duel", [&] { bossDuel.update(dt); });
}

void Game::suspend() {
    guarded("last save", [&] { saveStore.save(); });
}

void Game::resume() {
    guarded("time away", [&] { offlineEarnings.resume(); });
}

}  // namespace

std::unique_ptr<Gameplay> makeGame(Scene& scene, HandlerTable& handlers, Services& services) {
    return std::make_unique<Game>(scene, handlers, services);
}

}  // namespace tapmoor
