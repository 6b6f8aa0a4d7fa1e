#include "menus/fighter_marks.h"

namespace tapmoor {
namespace {

struct MarkNames {
    std::string_view listEntry;
    std::string_view mainChoice;
    std::string_view supportChoice;
    std::string_view unlocked;
    std::string_view chosen;
};

constexpr EnumArray<Fighter, MarkNames> kMarks{
    MarkNames{"wheelMarvix", "chooseMarvix", "chooseMarvix2", "unlocked", "smarvix"},
    MarkNames{"wheelQuibi", "chooseQuibi", "chooseQuibi2", "unlocked2", "squibi"},
    MarkNames{"wheelDunro", "chooseDunro", "chooseDunro2", "unlocked3", "sDunro"},
    MarkNames{"wheelHaggor", "chooseHaggor", "chooseHaggor2", "unlocked4", "shaggor"},
    MarkNames{"wheelBokra", "chooseBokra", "chooseBokra2", "unlocked5", "sbokra"},
    MarkNames{"wheelYuva", "chooseYuva", "chooseYuva2", "unlocked6", "syuva"},
    MarkNames{"wheelRavik", "chooseRavik", "chooseRavik2", "unlocked7", "sravik"},
    MarkNames{"wheelJexi", "chooseJexi", "chooseJexi2", "unlocked8", "sJexi"},
    MarkNames{"wheelKorrin", "chooseKorrin", "chooseKorrin2", "unlocked9", "sKorrin"},
    MarkNames{"wheelWistra", "chooseWistra", "chooseWistra2", "unlocked10", "sWistra"},
};

}  // namespace

FighterMarks::FighterMarks(const clickBox& box, const References& scene)
    : roster_(box.roster),
      team_(box.team),
      marks_(mapEnum<Fighter>([&](Fighter fighter) {
          const MarkNames& names = kMarks[fighter];
          return Marks{scene.image(names.listEntry), scene.image(names.mainChoice), scene.image(names.supportChoice),
                       scene.sprite(names.unlocked), scene.sprite(names.chosen)};
      })),
      buyWistra_(scene.image("buyWistra")) {}

// The scene starts every picture locked, and a fighter is never lost.
void FighterMarks::update() {
    for (const Fighter fighter : kAll<Fighter>) {
        if (!roster_.owns(fighter)) continue;
        const Marks& marks = marks_[fighter];
        const Sprite& choice = team_.includes(fighter) ? marks.chosen : marks.unlocked;
        marks.listEntry.setSprite(marks.unlocked);
        marks.mainChoice.setSprite(choice);
        marks.supportChoice.setSprite(choice);
    }
    if (roster_.owns(Fighter::Wistra)) buyWistra_.hide();
}

}  // namespace tapmoor
