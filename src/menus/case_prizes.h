// What the two cases hold: the odds, what the cards that weren't picked show, and the words of each result.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "model/language.h"
#include "model/looks.h"

namespace tapmoor {

inline constexpr std::size_t kCardsPerCase = 3;
inline constexpr int kHighestPrizeRoll = 99;

/// Whatever the face of a card can show.
enum class Prize {
    Nothing,
    // In the legendary case.
    QRV,
    Fjorn,
    Moonfang,
    Sovrin,
    Pupko,
    Ogrim,
    Dotwing,
    SkinChoice,
    // In the chromatic case.
    Cobbly,
    Bambear,
    Nebb,
    Glamko,
    Wistra,
    First = Nothing,
    Last = Wistra
};

/// Decides the colour, the particles and the sound of a reveal.
enum class Outcome { Win, Special, Loss, First = Win, Last = Loss };

struct PrizeInfo {
    Outcome outcome;
    /// The sprite of its card, and the Polish one if the picture has words in it.
    std::string_view face;
    std::string_view polishFace;
    /// What the result calls it, after `kYouWin`. Empty if the result has words of its own.
    std::string_view name;
    std::optional<Look> skin;
};

const PrizeInfo& infoOf(Prize prize);

inline constexpr Text kYouWin{"Congratulations! You win ", "Gratulacje! Wygrales ", "Поздравляем! Ты победил "};

/// The rolls above those of the band before, up to `highestRoll`.
struct PrizeBand {
    int highestRoll;
    Prize prize;
};

/// The faces that a teaser roll gives the lower-numbered and the higher-numbered of the two cards left.
using TeaserPair = std::array<Prize, 2>;

struct CaseContents {
    std::span<const PrizeBand> bands;
    int highestTeaserRoll;
    bool prizeIsRolledFirst;
    TeaserPair (*teasers)(std::size_t pickedCard, Prize won, int teaserRoll);
    /// The result of a prize without a name, which is worded a little differently for each card.
    const Text& (*remark)(std::size_t pickedCard, Prize won);

    Prize prizeFor(int roll) const;
};

extern const CaseContents kLegendaryContents;
extern const CaseContents kChromaticContents;

}  // namespace tapmoor
