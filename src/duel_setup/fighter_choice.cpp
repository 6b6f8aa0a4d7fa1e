/*
 * Fills the two places in the team from two choice screens. Both screens share the same code: a
 * Side binds a place in the team to its screen and its pictures, and each handler passes the Side
 * it works on. A choice is written straight into the shared Team through the Side's reference,
 * while update() repaints both screens from the Team and the Roster.
 */
#include "duel_setup/fighter_choice.h"

namespace tapmoor {
namespace {

// The first two are names of handlers, the next two of the images that show the fighter on either
// screen, and the last of the sprite for a fighter in the team.
struct Entry {
    std::string_view selectAsMain;
    std::string_view selectAsSupport;
    std::string_view mainButton;
    std::string_view supportButton;
    std::string_view chosenTile;
};

// Looked up by Fighter, so the rows must follow the order of that enum.
constexpr EnumArray<Fighter, Entry> kEntries{
    Entry{"selectMarvix", "selectMarvix2", "chooseMarvix", "chooseMarvix2", "smarvix"},
    Entry{"selectQuibi", "selectQuibi2", "chooseQuibi", "chooseQuibi2", "squibi"},
    Entry{"selectDunro", "selectDunro2", "chooseDunro", "chooseDunro2", "sDunro"},
    Entry{"selectHaggor", "selectHaggor2", "chooseHaggor", "chooseHaggor2", "shaggor"},
    Entry{"selectBokra", "selectBokra2", "chooseBokra", "chooseBokra2", "sbokra"},
    Entry{"selectYuva", "selectYuva2", "chooseYuva", "chooseYuva2", "syuva"},
    Entry{"selectRavik", "selectRavik2", "chooseRavik", "chooseRavik2", "sravik"},
    Entry{"selectJexi", "selectJexi2", "chooseJexi", "chooseJexi2", "sJexi"},
    Entry{"selectKorrin", "selectKorrin2", "chooseKorrin", "chooseKorrin2", "sKorrin"},
    Entry{"selectWistra", "selectWistra2", "chooseWistra", "chooseWistra2", "sWistra"},
};

// `side` picks the column of kEntries, so one function finds the images of either screen.
EnumArray<Fighter, Image*> buttons(const References& scene, std::string_view Entry::*side) {
    return mapEnum<Fighter>([&](Fighter fighter) { return &scene.image(kEntries[fighter].*side); });
}

}  // namespace

// Each Side refers to a field of `team`, and the handlers keep `this`, so the team must outlive
// this object and the object must not move.
FighterChoice::FighterChoice(Team& team, const Roster& roster, const References& scene, const Handlers& handlers)
    : team_(team),
      roster_(roster),
      main_{team.selectedNumber, scene.panel("CanvasManager.CanvasChoose1"), buttons(scene, &Entry::mainButton)},
      support_{team.selectedNumber2, scene.panel("CanvasManager.CanvasChoose2"), buttons(scene, &Entry::supportButton)},
      tiles_(mapEnum<Fighter>([&](Fighter fighter) {
          return Tiles{scene.sprite(kFighterTiles[fighter]), scene.sprite(kEntries[fighter].chosenTile)};
      })),
      canvasDuels_(scene.panel("CanvasManager.CanvasDuels")) {
    handlers.add("CanvasManager.choose1Clicked", [this] { open(main_); });
    handlers.add("CanvasManager.choose2Clicked", [this] { open(support_); });
    // Leaving the main screen closes the support's as well, whichever of them is up.
    handlers.add("CanvasManager.choose1Back", [this] {
        close(support_);
        close(main_);
    });
    handlers.add("CanvasManager.choose2Back", [this] { close(support_); });

    for (const Fighter fighter : kAll<Fighter>) {
        handlers.add(kEntries[fighter].selectAsMain, [this, fighter] { select(main_, fighter); });
        handlers.add(kEntries[fighter].selectAsSupport, [this, fighter] { select(support_, fighter); });
    }
    handlers.add("noneClicked", [this] { clear(main_); });
    handlers.add("none2Clicked", [this] { clear(support_); });
}

void FighterChoice::update() {
    mark(main_);
    mark(support_);
}

// The scene starts every entry locked, and a fighter is never lost.
void FighterChoice::mark(const Side& side) {
    for (const Fighter fighter : kAll<Fighter>) {
        if (!roster_.owns(fighter)) continue;
        const Tiles& tiles = tiles_[fighter];
        side.entries[fighter]->setSprite(team_.includes(fighter) ? tiles.chosen : tiles.plain);
    }
}

void FighterChoice::open(const Side& side) {
    side.screen.show();
    canvasDuels_.hide();
}

void FighterChoice::close(const Side& side) {
    side.screen.hide();
    canvasDuels_.show();
}

void FighterChoice::select(const Side& side, Fighter fighter) {
    if (!roster_.owns(fighter) || team_.includes(fighter)) return;
    // Must come before mark(), which reads the team that this reference writes to. All owned
    // entries are then repainted, so the fighter replaced goes back to its plain tile at once; the
    // other screen follows at the next update().
    side.chosen = fighter;
    mark(side);
    close(side);
}

// Repaints nothing itself: the tile of the fighter taken out changes at the next update(). The
// other place in the team is left as it is.
void FighterChoice::clear(const Side& side) {
    side.chosen = Fighter::None;
    close(side);
}

}  // namespace tapmoor
