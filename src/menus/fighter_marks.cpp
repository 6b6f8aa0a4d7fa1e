/*
 * Looks up one list picture and one unlocked sprite for each fighter when built, then lets
 * update() swap the sprite in for those the roster owns. The roster is only read, and repeating
 * update() changes nothing further.
 */
#include "menus/fighter_marks.h"

namespace tapmoor {
namespace {

// The place in this list decides the fighter, so the names must keep the order of the enum.
constexpr EnumArray<Fighter, std::string_view> kListEntries{
    "wheelMarvix", "wheelQuibi", "wheelDunro", "wheelHaggor", "wheelBokra",
    "wheelYuva",   "wheelRavik", "wheelJexi",  "wheelKorrin", "wheelWistra",
};

}  // namespace

FighterMarks::FighterMarks(const clickBox& box, const References& scene)
    : roster_(box.roster),
      marks_(mapEnum<Fighter>([&](Fighter fighter) {
          return Marks{scene.image(kListEntries[fighter]), scene.sprite(kFighterTiles[fighter])};
      })),
      buyWistra_(scene.image("buyWistra")) {}

// The scene starts every picture locked, and a fighter is never lost.
void FighterMarks::update() {
    for (const Fighter fighter : kAll<Fighter>) {
        if (roster_.owns(fighter)) marks_[fighter].listEntry.setSprite(marks_[fighter].unlocked);
    }
    if (roster_.owns(Fighter::Wistra)) buyWistra_.hide();
}

}  // namespace tapmoor
