/*
 * Ties each look to its fighter through one table, read from fighter to looks and searched from
 * look back to wearer. Wardrobe uses it to read and change the selection one fighter at a time.
 */
#include "model/looks.h"

#include <algorithm>

#include "platform/compat.h"

namespace tapmoor {
namespace {

struct LookList {
    // Slots past the count are zero, which is Look::Marvix, and must not be read.
    std::size_t count;
    std::array<Look, 3> looks;
};

constexpr EnumArray<Fighter, LookList> kLooks{
    LookList{3, {Look::QRV, Look::Nebb, Look::Marvix}},
    LookList{3, {Look::Quibi, Look::Pupko, Look::Bambear}},
    LookList{3, {Look::Sovrin, Look::Glamko, Look::Dunro}},
    LookList{2, {Look::Haggor, Look::Fjorn}},
    LookList{3, {Look::Ogrim, Look::Zarel, Look::Bokra}},
    LookList{2, {Look::Dotwing, Look::Yuva}},
    LookList{3, {Look::Moonfang, Look::Ravik, Look::Cobbly}},
    LookList{1, {Look::Jexi}},
    LookList{1, {Look::Korrin}},
    LookList{1, {Look::Wistra}},
};

}  // namespace

std::span<const Look> looksOf(Fighter fighter) {
    return {kLooks[fighter].looks.data(), kLooks[fighter].count};
}

Fighter wearerOf(Look look) {
    // Dereferenced with no check for the end, so a new Look must also get a place in kLooks.
    return *compat::ranges::find_if(
        kAll<Fighter>, [look](Fighter fighter) { return compat::ranges::count(looksOf(fighter), look) > 0; });
}

Look Wardrobe::worn(Fighter fighter) const {
    for (const Look look : looksOf(fighter)) {
        if (selected[look] == 1) return look;
    }
    return basicLook(fighter);
}

void Wardrobe::wear(Look look) {
    for (const Look other : looksOf(wearerOf(look))) selected[other] = other == look ? 1 : 0;
}

}  // namespace tapmoor
