#include "duel_setup/fighter_choice.h"

namespace tapmoor {
namespace {

struct Entry {
    std::string_view asMain;
    std::string_view asSupport;
};

constexpr EnumArray<Fighter, Entry> kEntries{
    Entry{"selectMarvix", "selectMarvix2"}, Entry{"selectQuibi", "selectQuibi2"},
    Entry{"selectDunro", "selectDunro2"},   Entry{"selectHaggor", "selectHaggor2"},
    Entry{"selectBokra", "selectBokra2"},   Entry{"selectYuva", "selectYuva2"},
    Entry{"selectRavik", "selectRavik2"},   Entry{"selectJexi", "selectJexi2"},
    Entry{"selectKorrin", "selectKorrin2"}, Entry{"selectWistra", "selectWistra2"},
};

}  // namespace

FighterChoice::FighterChoice(Team& team, const Roster& roster, const References& scene, const Handlers& handlers)
    : team_(team),
      roster_(roster),
      main_{team.selectedNumber, scene.panel("CanvasManager.CanvasChoose1")},
      support_{team.selectedNumber2, scene.panel("CanvasManager.CanvasChoose2")},
      canvasDuels_(scene.panel("CanvasManager.CanvasDuels")) {
    handlers.add("CanvasManager.choose1Clicked", [this] { open(main_); });
    handlers.add("CanvasManager.choose2Clicked", [this] { open(support_); });
    handlers.add("CanvasManager.choose1Back", [this] {
        close(support_);
        close(main_);
    });
    handlers.add("CanvasManager.choose2Back", [this] { close(support_); });

    for (const Fighter fighter : kAll<Fighter>) {
        handlers.add(kEntries[fighter].asMain, [this, fighter] { select(main_, fighter); });
        handlers.add(kEntries[fighter].asSupport, [this, fighter] { select(support_, fighter); });
    }
    handlers.add("noneClicked", [this] { clear(main_); });
    handlers.add("none2Clicked", [this] { clear(support_); });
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
    side.chosen = fighter;
    close(side);
}

void FighterChoice::clear(const Side& side) {
    side.chosen = Fighter::None;
    close(side);
}

}  // namespace tapmoor
