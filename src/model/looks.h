// The looks of the fighters: a basic one each, and twelve skins.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <utility>

#include "model/fighters.h"

namespace tapmoor {

enum class Look {
    // The basic looks, in the order of the fighters.
    Marvix,
    Quibi,
    Dunro,
    Haggor,
    Bokra,
    Yuva,
    Ravik,
    Jexi,
    Korrin,
    Wistra,
    // From the legendary case.
    QRV,
    Fjorn,
    Moonfang,
    Sovrin,
    Pupko,
    Ogrim,
    Dotwing,
    // From the chromatic case.
    Cobbly,
    Bambear,
    Nebb,
    Glamko,
    // From level 10.
    Zarel,
    First = Marvix,
    Last = Zarel
};

constexpr Look basicLook(Fighter fighter) {
    return kAll<Look>.at(indexOf(fighter));
}
constexpr bool isSkin(Look look) {
    return look > Look::Wistra;
}

/// basicLook and isSkin count on the basic looks standing first in Look, one for each fighter in the order of Fighter.
/// A fighter added to one enum and not the other, or put elsewhere, stops the build here.
inline constexpr std::array<std::pair<Fighter, Look>, kCount<Fighter>> kBasicLooks{{
    {Fighter::Marvix, Look::Marvix},
    {Fighter::Quibi, Look::Quibi},
    {Fighter::Dunro, Look::Dunro},
    {Fighter::Haggor, Look::Haggor},
    {Fighter::Bokra, Look::Bokra},
    {Fighter::Yuva, Look::Yuva},
    {Fighter::Ravik, Look::Ravik},
    {Fighter::Jexi, Look::Jexi},
    {Fighter::Korrin, Look::Korrin},
    {Fighter::Wistra, Look::Wistra},
}};
static_assert(
    [] {
        for (std::size_t index = 0; index < kBasicLooks.size(); ++index) {
            const auto [fighter, look] = kBasicLooks[index];
            if (fighter != kAll<Fighter>[index] || basicLook(fighter) != look || isSkin(look)) return false;
        }
        return isSkin(kAll<Look>.at(kCount<Fighter>));
    }(),
    "the basic looks must stand first in Look, in the order of Fighter, and end where isSkin begins");

/// A fighter's looks. Should several be selected at once, the earliest here wins.
std::span<const Look> looksOf(Fighter fighter);
Fighter wearerOf(Look look);

struct Wardrobe {
    /// Of skins; a basic look needn't be owned. Zarel's flag isn't saved, since it follows from the level.
    EnumArray<Look, int> owned{};
    EnumArray<Look, int> selected{};

    bool owns(Look look) const { return !isSkin(look) || owned[look] == 1; }
    /// The basic look if none is selected.
    Look worn(Fighter fighter) const;
    /// Selects the look, and no other of its fighter.
    void wear(Look look);
};

}  // namespace tapmoor
