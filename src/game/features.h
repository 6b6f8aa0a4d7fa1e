// Every record and every feature of the game, and what each feature is given to work on.
#pragma once

#include "model/badges.h"
#include "model/canvas_manager.h"
#include "model/click_box.h"
#include "model/offline_time.h"
#include "platform/handlers.h"
#include "platform/references.h"
#include "platform/services.h"

// Saving, account and settings
#include "menus/account.h"
#include "menus/navigation.h"
#include "save/saver.h"
#include "state/game_start.h"
#include "state/language_switch.h"
#include "state/play_statistics.h"
#include "state/volumes.h"

// Tapping and the economy
#include "state/advert_banner.h"
#include "state/advert_rewards.h"
#include "state/name_plate.h"
#include "state/player_level.h"
#include "state/rotate_flare_holder.h"
#include "state/shard_status.h"
#include "state/tap.h"
#include "state/tap_value.h"
#include "state/task_card.h"
#include "state/tickets.h"
#include "state/upgrade_progress.h"
#include "state/upgrade_shop.h"

// Fighters and skins
#include "menus/fighter_lists.h"
#include "menus/fighter_market.h"
#include "menus/fighter_marks.h"
#include "menus/info_screens.h"
#include "menus/shard_marks.h"
#include "menus/shard_unlocks.h"
#include "menus/skin_picker.h"
#include "menus/skin_strips.h"

// Cases and the shop
#include "menus/case_screen.h"
#include "menus/chromatic_case.h"
#include "menus/legendary_case.h"
#include "menus/shop.h"

// Setting up duels
#include "duel_setup/boss_cards.h"
#include "duel_setup/boss_entry.h"
#include "duel_setup/duel_result.h"
#include "duel_setup/fighter_choice.h"
#include "duel_setup/qvq.h"
#include "duel_setup/team_slots.h"

// The boss fight
#include "duel_engine/boss_duel.h"

// Profile, badges and codes
#include "menus/badge_collection.h"
#include "menus/badge_popup.h"
#include "menus/creator_code.h"
#include "menus/follow_bonus.h"
#include "menus/hall_of_glory.h"
#include "menus/level_pass.h"
#include "menus/name_effect.h"
#include "menus/profile_picker.h"
#include "menus/promo_code.h"
#include "menus/store_links.h"

// The album
#include "album/album.h"

// Online rankings
#include "online/country_detection.h"
#include "online/country_ranking.h"
#include "online/localization.h"
#include "online/ranking_labels.h"
#include "online/score_uploads.h"

namespace tapmoor {

// The one copy of the game's shared state. Features work on references into it: Account keeps one
// to box.identity and BadgeCollection one to the whole box, so a value that one feature writes is
// what the others read next.
struct Records {
    clickBox box;
    CanvasManager manager;
    offlineTime offline;
    // Has no short alias in Features. The save store and Album are both given records.album, and
    // the localization below goes the same way to the save store and CountryDetection.
    AlbumRecord album;
    Localization localization;
};

/// Constructed top to bottom, so a feature may be given any that stands above it.
struct Features {
    // Game's constructor supplies this member, the scene and the handlers, in this order. All
    // members after them use their own initialisers, so a new member put in between would shift
    // those arguments. The services are not owned and must outlive the features.
    Services& services;
    /// Both belong to `clickBox`; a feature reaches another component through `of()` or a name with a dot.
    References scene;
    Handlers handlers;

    // Stands above all the features because they take references into it while they are
    // constructed. Members are destroyed in reverse order, so it also outlives them.
    Records records{};
    // This and the next two refer into the records of this very object. A copied Features would
    // still point at the old one's records, so the object has to stay where it was built.
    clickBox& box = records.box;
    CanvasManager& manager = records.manager;
    offlineTime& offline = records.offline;
    // One instance serves Navigation, UpgradeShop, DuelResult and BadgeCollection, so it has to
    // stand above the first of them.
    BadgeAwards badgeAwards{box, scene};

    // Online rankings
    DisplayHighscores leaderboards{scene, handlers, services};
    // Also handed to Account, whose rename calls deleteEntries() on it; it must stay above that
    // member.
    ScoreUploads scoreUploads{box, scene, leaderboards};
    RankingLabels rankingLabels{box, scene};
    CountryRanking countryRanking{box.gate, scene, handlers, services};
    CountryDetection countryDetection{records.localization, box.identity, scene, services};

    // Saving, account and settings
    saver saveStore{{box, manager, offline, records.album, records.localization}, services, scene, handlers};
    // The order here decides only what can be passed to what. When things run is set in Game,
    // which starts the save store first and then this, so that it works on loaded values.
    GameStart gameStart{box, services.random, scene};
    Navigation navigation{box, manager, offline, badgeAwards, scene, handlers};
    Account account{box, services.settings, scoreUploads, scene, handlers};
    LanguageSwitch languageSwitch{box, scene};
    Volumes volumes{scene};
    PlayStatistics playStatistics{box.statistics, scene};

    // Tapping and the economy
    TapStreak streak{box, scene};
    ShardDrop shardDrop{box, services.random, scene, handlers};
    // Needs the streak and the shard drop that stand above it. Game also steps those two by
    // themselves in each frame.
    Tap tap{box, streak, shardDrop, services, scene, handlers};
    TapValue tapValue{box, scene};
    UpgradeShop upgradeShop{box, offline, badgeAwards, services.random, scene, handlers};
    UpgradeProgress upgradeProgress{box, offline, scene};
    ShardStatus shardStatus{box, scene};
    OfflineEarnings offlineEarnings{offline, box, manager, services, scene, handlers};
    DoubleTaps doubleTaps{box.adverts, scene};
    // Moving doubleTaps or offlineEarnings below this line would still compile, but it would hand
    // over a member that is not constructed yet.
    AdvertRewards advertRewards{box, manager.duel, doubleTaps, offlineEarnings, services, scene, handlers};
    TaskCard taskCard{box, services.random, scene};
    PlayerLevel playerLevel{box.experience, scene};
    // AdvertBanner and CaseScreen get the same wallet record, so no call between these three is
    // needed for one to see what another changed.
    Tickets tickets{box.wallet, scene};
    AdvertBanner advertBanner{box.wallet, scene};
    // Gets the scene alone, since it copies the picture, colour and name that other features have
    // put there. Its place in the frame matters, not its place here.
    NamePlate namePlate{scene};
    RotateFlareHolder flare{scene.objectNamed("flareHolder")};

    // Fighters and skins
    FighterLists fighterLists{box.language, scene, handlers};
    InfoScreens infoScreens{scene, handlers};
    FighterMarket fighterMarket{box, scene, handlers};
    FighterMarks fighterMarks{box, scene};
    SkinPicker skinPicker{box, scene, handlers};
    SkinStrips skinStrips{scene, handlers};
    ShardUnlocks shardUnlocks{box, scene, handlers};
    ShardMarks shardMarks{box, scene};

    // Cases and the shop
    CaseScreen caseScreen{box.wallet, scene, handlers};
    LegendaryCase legendaryCase{box, scene, handlers, services.random};
    ChromaticCase chromaticCase{box, scene, handlers, services.random};
    Shop shop{box, scene, handlers};

    // Setting up duels
    FighterChoice fighterChoice{box.team, box.roster, scene, handlers};
    TeamSlots teamSlots{box, scene};
    BossCards bossCards{box, scene};
    BossEntry bossEntry{box, manager, services.random, scene, handlers};
    // Shares manager.duel with AdvertRewards and BossDuel.
    DuelResult duelResult{box, manager.duel, badgeAwards, scene, handlers};
    qvq fighterDuel{box.sounds, scene, handlers};

    // The boss fight
    BossDuel bossDuel{box, manager.duel, services.random, scene.of("CanvasManager")};

    // Profile, badges and codes
    ProfilePicker avatarPicker = ProfilePicker::ofAvatars(box, scene, handlers);
    ProfilePicker wallpaperPicker = ProfilePicker::ofWallpapers(box, scene, handlers);
    NameEffect nameEffect{box, scene, handlers};
    LevelPass levelPass{box, scene};
    // Both arguments are narrowed to CanvasManager, so the popup asks for plain "CanvasShowBadge",
    // while BadgeCollection below starts from clickBox and has to write
    // "CanvasManager.CanvasBadge".
    BadgePopup badgePopup{scene.of("CanvasManager"), handlers.of("CanvasManager")};
    BadgeCollection badgeCollection{box, manager, badgeAwards, scene, handlers};
    CreatorCode creatorCode{box, scene, handlers};
    talvickPromoCode promoCode{box, services.settings, services.web, scene, handlers};
    StoreLinks storeLinks{box, services, handlers};
    FollowBonus followBonus{box, manager, services, scene, handlers};
    HallOfGlory hallOfGlory{services, scene, handlers};

    // The album
    Album album{box, records.album, scene, handlers};
};

}  // namespace tapmoor
