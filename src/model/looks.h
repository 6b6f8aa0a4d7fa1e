// The looks of the fighters: a basic one each, and twelve skins.
#pragma once

#include <span>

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
