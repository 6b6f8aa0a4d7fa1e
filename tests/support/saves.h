// Saves of players who are well into the game.
#pragma once

#include "platform/preferences.h"

namespace tapmoor {

/// Past the first run and able to afford anything, but owning no fighter yet.
inline void saveAffluence(Preferences& store) {
    // The first two keys put the player past the language choice and the news; the tour sets both
    // back to 0 to see those screens.
    constexpr std::pair<const char*, int> kCounts[] = {
        {"checkLanguage", 1}, {"news22", 1},   {"gems", 12'345}, {"tickets2", 4},     {"caseLegendary", 9},
        {"caseChromatic", 5}, {"all", 9'990},  {"offline", 3},   {"shardCaseInt", 8}, {"vandrel2", 3},
        {"omira2", 3},        {"fennick2", 3}, {"level", 8},     {"levelfirst", 9},
    };
    for (const auto& [key, count] : kCounts) store.setInt(key, count);
    // A float of this size moves in steps of 8,388,608, so adding or taking less than half of that
    // leaves it unchanged. Tests that watch small changes in coins need a smaller sum.
    store.setFloat("coins2", 8.7654e13F);
    store.setString("input", "Wilhelmina");
    store.setString("input2", "Wilhelmina");
}

/// Owning every fighter, skin and badge, with three stickers placed.
inline void saveEverything(Preferences& store) {
    // This must come first, because some of its counts are replaced below: "level" goes from 8 to
    // 12, "levelfirst" from 9 to 14 and "all" from 9,990 to 312,345.
    saveAffluence(store);
    // The keys are written just as they stand, with their mixed capitals. The tour clears "2"
    // again so that one badge is left to earn.
    for (const char* owned : {"marvix",  "quibi",    "dunro",    "haggor",   "bokra",     "yuva",      "ravik",
                              "jexi",    "korrin",   "wistra",   "Vandrel",  "fennick",   "Omira",     "Unlock1",
                              "Unlock2", "qrv",      "nebb",     "Pupko",    "bambear",   "Sovrin",    "glamko",
                              "Fjorn",   "Ogrim",    "Dotwing",  "Moonfang", "cobbly",    "10k",       "50k",
                              "1MLN",    "2",        "4",        "7",        "insta",     "checkLVL9", "checkChromatic",
                              "avatar6", "sticker1", "sticker2", "sticker3", "wallpaper4"}) {
        store.setInt(owned, 1);
    }
    constexpr std::pair<const char*, int> kCounts[] = {
        {"skirmersamount", 12}, {"level", 12},      {"amount", 13},    {"all", 312'345}, {"ad", 0},
        {"levelfirst", 14},     {"levelsecond", 5}, {"levelthird", 5}, {"buyeasy", 5},   {"buymedium", 3},
        {"buyhard", 2},         {"beatEX", 2},      {"adWatched", 77},
    };
    for (const auto& [key, count] : kCounts) store.setInt(key, count);
    store.setFloat("maxValue", 14'400);
    store.setFloat("exp", 9'000);
}

}  // namespace tapmoor
