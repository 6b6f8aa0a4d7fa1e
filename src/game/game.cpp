#include "game/game.h"

#include "game/features.h"
#include "platform/log.h"

namespace tapmoor {
namespace {

/// The order of the start and of a frame. What a step changes is seen by later steps at once, and by earlier ones a
/// frame later, so the order decides in which frame a label shows a change. The notes say where one step depends on
/// another; steps without one only read what taps and the screens' handlers change between frames.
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
    // After the frame's steps, so that a save holds what they settled in this frame.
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
    // Before `task`: gems that a finished task pays show here a frame later (in the advert banner, below, at once).
    guarded("gems", [&] { shop.showGems(dt); });
    guarded("task", [&] { taskCard.update(); });
    // Before `name plate`, which copies the colour that this gives the name.
    guarded("name effect", [&] { nameEffect.update(dt); });

    guarded("advert debounces", [&] { advertRewards.update(dt); });
    // Before `streak`: the gate's clock runs or stops as the streak decided a frame earlier.
    guarded("tap gate", [&] { streak.updateGate(dt); });
    guarded("chromatic prizes", [&] { chromaticCase.markPrizes(); });
    guarded("boss prizes", [&] { bossCards.showPrizes(); });
    guarded("special nickname", [&] { account.refuseSpecialNickname(); });
    guarded("boss cooldowns", [&] { bossCards.updateCooldowns(dt); });
    // Before `tap value` and the save store: in the frame that the bonus ends, the single value per tap is shown,
    // and the save, which leaves that key alone while the bonus lasts, writes it again.
    guarded("x2 bonus", [&] { doubleTaps.update(dt); });
    guarded("fan page button", [&] { hallOfGlory.update(); });
    guarded("gold particle", [&] { levelPass.placeGoldParticle(); });

    guarded("sticker sparkle", [&] { album.updateSparkle(dt); });
    // Before `level`: the pictures that a level earns unlock here a frame after it is reached (the early ones, below,
    // in that frame).
    guarded("wallpaper", [&] { wallpaperPicker.update(); });
    guarded("avatar", [&] { avatarPicker.update(); });
    guarded("ranking name length", [&] { account.limitRankingName(); });
    // Before `level`: Zarel comes a frame after level 10. Before `skin marks`, which show him owned in that frame.
    guarded("Zarel", [&] { levelPass.grantZarel(); });
    // Before `pass progress`, `level 9 reward` and the early pictures, which follow a new level in the same frame.
    guarded("level", [&] { playerLevel.update(dt); });
    // Before `name plate`, which copies the name that this writes.
    guarded("nickname", [&] { account.update(dt); });
    guarded("pass progress", [&] { levelPass.showProgress(); });
    // After `avatar`, `name effect` and `nickname`: copies the picture, colour and name they set in this frame.
    guarded("name plate", [&] { namePlate.update(); });
    guarded("hit sound clip", [&] { bossDuel.updateHitClip(); });
    guarded("volumes", [&] { volumes.update(); });
    guarded("language switch", [&] { languageSwitch.update(); });
    // After `level`: these unlock in the frame that the level is reached.
    guarded("early avatar", [&] { avatarPicker.showEarlyUnlocks(); });
    guarded("early wallpapers", [&] { wallpaperPicker.showEarlyUnlocks(); });

    // Before `level 9 reward`: the cases that it adds are counted here a frame later, once `legendary case` has
    // capped them.
    guarded("case screen", [&] { caseScreen.update(); });
    guarded("skin marks", [&] { skinPicker.update(); });
    // After `level`, so that the level that reaches 9 pays in that frame. Before `legendary case`, which caps the
    // count that it adds to, and `shop offers`, which shows it.
    guarded("level 9 reward", [&] { levelPass.grantLegendaryCases(); });
    guarded("chromatic case", [&] { chromaticCase.update(dt); });
    // Caps the legendary cases before `shop offers` shows them.
    guarded("legendary case", [&] { legendaryCase.update(dt); });

    // Before `tap value`: the chance of a shard that a new upgrade gives shows a frame later.
    guarded("shards screen", [&] { shardStatus.update(); });
    // Before `follow bonus` (among the screens' steps): the bonus it grants shows here as taken a frame later.
    guarded("follow offer", [&] { followBonus.showOffer(); });
    guarded("tab labels", [&] { fighterLists.updateTabLabels(); });
    guarded("time played and tap total", [&] { playStatistics.update(dt); });
    // Before `badge collection`, which counts what this awards in the same frame, and `badge popup`.
    guarded("tap badges", [&] { badgeCollection.awardTapBadges(); });

    guarded("tap value", [&] { tapValue.update(); });
    guarded("unlock cut-scenes", [&] { shardUnlocks.updateCutScenes(dt); });
    guarded("streak", [&] { streak.updateStreak(dt); });
    guarded("coin fountain", [&] { tap.update(dt); });
    guarded("shard popup", [&] { shardDrop.update(dt); });
    // Before `fighter buy buttons`, which show the prices that this works out.
    guarded("fighter prices", [&] { fighterMarket.updatePrices(); });
    guarded("fighter marks", [&] { fighterMarks.update(); });
    guarded("fighter choice", [&] { fighterChoice.update(); });
    guarded("shard fighter marks", [&] { shardMarks.update(); });
    // Before `advert banner`, which shows the tickets that this adds in the same frame.
    guarded("tickets", [&] { tickets.update(dt); });
    guarded("fighter buy buttons", [&] { fighterMarket.updateBuyButtons(); });
    guarded("team slots", [&] { teamSlots.update(); });
    guarded("advert banner", [&] { advertBanner.update(dt); });
    // Before `boss duel` (the screens' last step): the labels show what its blows do to the bars a frame later.
    guarded("health labels", [&] { bossDuel.updateHealthLabels(dt); });
    // After `level 9 reward` and `legendary case`: shows the legendary cases granted and capped in this frame.
    guarded("shop offers", [&] { shop.showOffers(); });
    guarded("upgrade offers", [&] { upgradeShop.update(dt); });
    guarded("upgrade progress", [&] { upgradeProgress.update(); });
}

void Game::updateScreenManager(float dt) {
    guarded("skin strip arrows", [&] { skinStrips.updateArrows(); });
    guarded("language screen", [&] { account.closeLanguageScreen(); });
    guarded("follow bonus", [&] { followBonus.update(dt); });
    guarded("badge collection", [&] { badgeCollection.update(dt); });
    // After `tap badges`: an award that it makes during the last badge's flight calls that flight off in the same
    // frame, before the flight can sweep the new badge away.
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
