/*
 * Turns rolls into prizes, faces and words for both cases. `prizeFor` finds the prize of a roll in
 * the bands of its case; that prize, the picked card and a second roll then give the faces of the
 * two cards left, and `remark` words a result that has no prize name. Each case bundles its bands
 * and functions in a `CaseContents`, so a caller can handle both alike. The tables are constant
 * and no call leaves anything behind for the next.
 */
#include "menus/case_prizes.h"

#include <algorithm>

#include "platform/compat.h"

namespace tapmoor {
namespace {

using enum Prize;

// Indexed by `Prize`, so the rows must keep the order of the enumerators; a row out of place would
// give one prize the face, name and skin of another.
constexpr EnumArray<Prize, PrizeInfo> kPrizes{
    PrizeInfo{Outcome::Loss, "nothing", "", "", std::nullopt},
    PrizeInfo{Outcome::Win, "marvixQRV", "", "Marvix [QRV SKIN]", Look::QRV},
    PrizeInfo{Outcome::Win, "fjornHaggor", "", "Haggor [Fjorn SKIN]", Look::Fjorn},
    PrizeInfo{Outcome::Win, "moonfangRavik", "", "Ravik [Moonfang SKIN]", Look::Moonfang},
    PrizeInfo{Outcome::Win, "dunroSovrinAgent", "", "Dunro [Sovrin Agent SKIN]", Look::Sovrin},
    PrizeInfo{Outcome::Win, "quibiPupko", "", "Quibi [Pupko SKIN]", Look::Pupko},
    PrizeInfo{Outcome::Win, "bokraOgrim", "", "Bokra [Ogrim SKIN]", Look::Ogrim},
    PrizeInfo{Outcome::Win, "yuvaDotwing", "", "Yuva [Dotwing SKIN]", Look::Dotwing},
    PrizeInfo{Outcome::Special, "chooseSkirmer", "chooseSkirmerPL", "", std::nullopt},
    PrizeInfo{Outcome::Win, "cobblyRavik", "", "Ravik [Cobbly SKIN]", Look::Cobbly},
    PrizeInfo{Outcome::Win, "bambearQuibi", "", "Quibi [Bambear SKIN]", Look::Bambear},
    PrizeInfo{Outcome::Win, "nebbMarvix", "", "Marvix [Nebb SKIN]", Look::Nebb},
    PrizeInfo{Outcome::Win, "glamkoDunro", "", "Dunro [Glamko SKIN]", Look::Glamko},
    PrizeInfo{Outcome::Special, "wistraWistra", "", "Wistra", std::nullopt},
};

// The Russian words alone differ from card to card, so the English and Polish are written once.
constexpr Text badLuck(std::string_view russian) {
    return {"Ughhh, nothing... TRY NEXT TIME!", "Ughhh, nic... SPROBUJ NASTEPNYM RAZEM!", russian};
}

constexpr Text chooseOneSkin(std::string_view russian) {
    return {"Congratulations! Choose one skin", "Gratulacje! Wybierz dowolny skin", russian};
}

// The legendary case

constexpr std::array<PrizeBand, 9> kLegendaryBands{{
    {7, QRV},
    {14, Fjorn},
    {21, Moonfang},
    {28, Sovrin},
    {35, Pupko},
    {42, Ogrim},
    {49, Dotwing},
    {52, SkinChoice},
    {kHighestPrizeRoll, Nothing},
}};

// Sets the width of each teaser row, the clamp in `legendaryTeasers` and the highest roll in
// `kLegendaryContents`, which must agree.
constexpr int kLegendaryTeaserRolls = 8;

/// Most rolls give both cards the same face.
struct TeaserCell {
    Prize lower;
    Prize higher;

    // NOLINTNEXTLINE(google-explicit-constructor): it keeps the table below readable
    constexpr TeaserCell(Prize both) : lower(both), higher(both) {}
    constexpr TeaserCell(Prize onLower, Prize onHigher) : lower(onLower), higher(onHigher) {}
};

struct TeaserRow {
    Prize won;
    // `TeaserCell` has no default constructor, so a row with fewer than eight cells doesn't
    // compile.
    TeaserCell byRoll[kLegendaryTeaserRolls];
};

// Read by picked card, then prize, then teaser roll. After a win, rolls 1 and 4 put `Nothing` on
// both other cards; the `Nothing` rows show skins at every roll, so a loss never turns up three
// empty cards. A prize added to `kLegendaryBands` needs a row under each picked card.
constexpr std::array<std::array<TeaserRow, kLegendaryBands.size()>, kCardsPerCase> kLegendaryTeasers{{
    {{
        // The first card is picked.
        {QRV, {Nothing, Moonfang, Fjorn, Nothing, Sovrin, Pupko, Ogrim, Dotwing}},
        {Fjorn, {Nothing, QRV, Moonfang, Nothing, Sovrin, Pupko, Ogrim, Dotwing}},
        {Moonfang, {Nothing, QRV, Fjorn, Nothing, Sovrin, Pupko, Ogrim, Dotwing}},
        {Sovrin, {Nothing, QRV, Fjorn, Nothing, Moonfang, Pupko, Ogrim, Dotwing}},
        {Pupko, {Nothing, QRV, Fjorn, Nothing, Sovrin, Pupko, Ogrim, Dotwing}},
        {Ogrim, {Nothing, QRV, Fjorn, Nothing, Sovrin, Pupko, Moonfang, Dotwing}},
        {Dotwing, {Nothing, QRV, Fjorn, Nothing, Sovrin, Pupko, Ogrim, Moonfang}},
        {SkinChoice, {Nothing, QRV, Fjorn, Nothing, Sovrin, Pupko, Ogrim, Moonfang}},
        {Nothing, {{Moonfang, Ogrim}, QRV, Fjorn, Moonfang, Sovrin, Pupko, Ogrim, Dotwing}},
    }},
    {{
        // The second card is picked.
        {QRV, {Nothing, Moonfang, Fjorn, Nothing, Sovrin, Pupko, Ogrim, Dotwing}},
        {Fjorn, {Nothing, QRV, Moonfang, Nothing, Sovrin, Pupko, Ogrim, Dotwing}},
        {Moonfang, {Nothing, QRV, Fjorn, Nothing, Sovrin, Pupko, Ogrim, Dotwing}},
        {Sovrin, {Nothing, Moonfang, Fjorn, Nothing, Moonfang, Pupko, Ogrim, Dotwing}},
        {Pupko, {Nothing, Moonfang, Fjorn, Nothing, Moonfang, Sovrin, Ogrim, Dotwing}},
        {Ogrim, {Nothing, Moonfang, Fjorn, Nothing, Moonfang, {Pupko, Sovrin}, {Sovrin, Pupko}, Dotwing}},
        {Dotwing, {Nothing, Moonfang, Fjorn, Nothing, Moonfang, {Pupko, Sovrin}, {Sovrin, Pupko}, Ogrim}},
        {SkinChoice, {Nothing, Moonfang, Fjorn, Nothing, Moonfang, {Pupko, Sovrin}, {Sovrin, Pupko}, Ogrim}},
        {Nothing, {{Moonfang, Sovrin}, QRV, Fjorn, Moonfang, Sovrin, Pupko, Ogrim, Dotwing}},
    }},
    {{
        // The third card is picked.
        {QRV, {Nothing, Moonfang, Fjorn, Nothing, Sovrin, Pupko, Ogrim, Dotwing}},
        {Fjorn, {Nothing, QRV, Moonfang, Nothing, Sovrin, Pupko, Ogrim, Dotwing}},
        {Moonfang, {Nothing, QRV, Fjorn, Nothing, Sovrin, Pupko, Ogrim, Dotwing}},
        {Sovrin, {Nothing, QRV, Fjorn, Nothing, Moonfang, Pupko, Ogrim, Dotwing}},
        {Pupko, {Nothing, QRV, Fjorn, Nothing, Moonfang, Sovrin, Ogrim, Dotwing}},
        {Ogrim, {Nothing, QRV, Fjorn, Nothing, Moonfang, Pupko, Pupko, Dotwing}},
        {Dotwing, {Nothing, QRV, Fjorn, Nothing, Moonfang, Pupko, Ogrim, Ogrim}},
        {SkinChoice, {Nothing, QRV, Fjorn, Nothing, Moonfang, Pupko, Ogrim, Ogrim}},
        {Nothing, {{Moonfang, Pupko}, QRV, Fjorn, Moonfang, Sovrin, Pupko, Ogrim, Dotwing}},
    }},
}};

TeaserPair legendaryTeasers(std::size_t pickedCard, Prize won, int teaserRoll) {
    // `won` must come from the legendary bands, as the row is used without a check that it was
    // found.
    const TeaserRow& row = *compat::ranges::find(kLegendaryTeasers.at(pickedCard), won, &TeaserRow::won);
    // Rolls count from 1 and cells from 0; a roll outside 1 to 8 takes the nearest end cell. With
    // the second card picked, Ogrim won and a roll of 6, the cell is `{Pupko, Sovrin}`: the first
    // card shows Pupko, the third Sovrin.
    const TeaserCell cell = row.byRoll[std::clamp(teaserRoll, 1, kLegendaryTeaserRolls) - 1];
    return {cell.lower, cell.higher};
}

// The arrays are static because a reference into them is returned. Every prize but `SkinChoice`
// gets the words for nothing.
const Text& legendaryRemark(std::size_t pickedCard, Prize won) {
    static constexpr std::array kSkinChoice{
        chooseOneSkin("Поздравляем! выбрать один скин"),
        chooseOneSkin("Поздравляем! выбери один скин!"),
        chooseOneSkin("Поздравляем! Выберите один скин"),
    };
    static constexpr std::array kNothing{
        badLuck("ПТьфу, ничего... ПОПРОБУЙТЕ СЛЕДУЮЩЕЕ ВРЕМЯ!"),
        badLuck("Тьфу, ничего ... ПОПРОБУЙТЕ СЛЕДУЮЩЕЕ ВРЕМЯ!"),
        badLuck("Тьфу, ничего... Попробуй СЛЕДУЮЩИЙ РАЗ!"),
    };
    return (won == SkinChoice ? kSkinChoice : kNothing).at(pickedCard);
}

// The chromatic case

constexpr std::array<PrizeBand, 6> kChromaticBands{{
    {13, Cobbly},
    {25, Bambear},
    {37, Nebb},
    {49, Glamko},
    {52, Wistra},
    {kHighestPrizeRoll, Nothing},
}};

struct ChromaticTeaser {
    Prize face;
    /// What shows in its place when it is the prize itself, by picked card.
    std::array<Prize, kCardsPerCase> substitutes;
};

constexpr int kChromaticTeaserRolls = 5;

// No substitute equals the face it replaces, so the prize won never shows on another card as well.
constexpr std::array<ChromaticTeaser, kChromaticTeaserRolls> kChromaticTeasers{{
    {Glamko, {Cobbly, Cobbly, Cobbly}},
    {Cobbly, {Glamko, Nebb, Nebb}},
    {Bambear, {Cobbly, Glamko, Glamko}},
    {Nebb, {Glamko, Bambear, Bambear}},
    {Nothing, {Nebb, Nebb, Bambear}},
}};

// Both cards left get the same face. If the first card won Cobbly, a roll of 2 lands on Cobbly
// itself and gives Glamko instead. A roll outside 1 to 5 isn't clamped as in the legendary case:
// `at` throws.
TeaserPair chromaticTeasers(std::size_t pickedCard, Prize won, int teaserRoll) {
    const ChromaticTeaser& teaser = kChromaticTeasers.at(static_cast<std::size_t>(teaserRoll - 1));
    const Prize face = teaser.face == won ? teaser.substitutes.at(pickedCard) : teaser.face;
    return {face, face};
}

// The prize is taken only to fit the signature of `CaseContents::remark`.
const Text& chromaticRemark(std::size_t pickedCard, Prize /*won*/) {
    static constexpr std::array kNothing{
        badLuck("Тьфу, ничего ... ПОПРОБУЙТЕ СЛЕДУЮЩЕЕ ВРЕМЯ!"),
        badLuck("Тьфу, ничего... ПОПРОБУЙТЕ СЛЕДУЮЩЕЕ ВРЕМЯ!"),
        badLuck("Тьфу, ничего ... ПОПРОБУЙТЕ СЛЕДУЮЩЕЕ ВРЕМЯ!"),
    };
    return kNothing.at(pickedCard);
}

}  // namespace

const CaseContents kLegendaryContents{.bands = kLegendaryBands,
                                      .highestTeaserRoll = kLegendaryTeaserRolls,
                                      .prizeIsRolledFirst = false,
                                      .teasers = legendaryTeasers,
                                      .remark = legendaryRemark};
const CaseContents kChromaticContents{.bands = kChromaticBands,
                                      .highestTeaserRoll = kChromaticTeaserRolls,
                                      .prizeIsRolledFirst = true,
                                      .teasers = chromaticTeasers,
                                      .remark = chromaticRemark};

const PrizeInfo& infoOf(Prize prize) {
    return kPrizes[prize];
}

// Takes the first band whose highest roll isn't below `roll`, so the bands must be in ascending
// order. In the legendary case 7 gives QRV, 8 gives Fjorn, 50 to 52 the skin choice and 53 to 99
// nothing. A roll below the first limit falls into the first band; one above the last gives
// `Nothing`.
Prize CaseContents::prizeFor(int roll) const {
    const auto band = compat::ranges::lower_bound(bands, roll, {}, &PrizeBand::highestRoll);
    return band == bands.end() ? Nothing : band->prize;
}

}  // namespace tapmoor
