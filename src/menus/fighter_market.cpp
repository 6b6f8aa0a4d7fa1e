/*
 * Works from one table, kTerms, whose rows the constructor turns into offers with their scene
 * parts looked up, tying a click on each to buy(). updatePrices writes the price fields from the
 * number of fighters owned, while updateBuyButtons and buy read them through the same member
 * pointers. A purchase changes the wallet and the roster but neither prices nor buttons, so those
 * catch up when the two update methods next run.
 */
#include "menus/fighter_market.h"

#include <fmt/format.h>

#include "model/amount.h"
#include "model/counter.h"

namespace tapmoor {
namespace {

using PriceField = double FighterPrices::*;

struct PriceRule {
    PriceField field;
    /// While no fighter is owned.
    double first;
    double base;
};

constexpr double kPriceStepPerFighter = 20;
// Six fields price nine fighters: Quibi and Jexi share priceTrophy, Dunro and Haggor
// priceTrophy13, Ravik and Korrin priceTrophy4. Changing one of those rows moves the price of
// both.
constexpr std::array kPriceRules{
    PriceRule{&FighterPrices::priceTrophy12, 100'000, 15'000'000},
    PriceRule{&FighterPrices::priceTrophy, 1'000'000, 10'000'000},
    PriceRule{&FighterPrices::priceTrophy13, 1'500'000, 20'000'000},
    PriceRule{&FighterPrices::priceTrophy2, 2'500'000, 25'000'000},
    PriceRule{&FighterPrices::priceTrophy3, 3'500'000, 35'000'000},
    PriceRule{&FighterPrices::priceTrophy4, 5'000'000, 50'000'000},
};

constexpr AmountChain kPriceChain{.highest = Unit::B, .decimals = {0, 1, 1, 1, 1}};
constexpr AmountChain kMarvixPriceChain{.highest = Unit::T, .decimals = {0, 1, 1, 1, 1}};

// Rests on the order of the enum: whoever stands up to Haggor counts, and Jexi is named apart. A
// new enumerator placed before Haggor would count towards trophyroads as well.
constexpr bool isTrophyFighter(Fighter fighter) {
    return fighter <= Fighter::Haggor || fighter == Fighter::Jexi;
}

}  // namespace

struct FighterMarket::Terms {
    Fighter fighter;
    PriceField price;
    std::string_view handler;
    std::string_view screen;
    std::string_view button;
    std::string_view label;
    // Goes together with the animator: the constructor tests this name alone and then looks up
    // both or neither.
    std::string_view notice = {};
    /// The notice's animator, and also the name of its state.
    std::string_view animator = {};
};

// clang-format off
constexpr std::array<FighterMarket::Terms, 9> FighterMarket::kTerms{{
    {Fighter::Marvix, &FighterPrices::priceTrophy12, "marvixBuy", "CanvasMarvix", "buyMarvix", "textTrophyPrice", "gotSticker3", "stickerShow3"},
    {Fighter::Quibi, &FighterPrices::priceTrophy, "quibiBuy", "CanvasQuibi", "buyQuibi", "textTrophyPrice2", "gotSticker4", "stickerShow4"},
    {Fighter::Dunro, &FighterPrices::priceTrophy13, "dunroBuy", "CanvasDunro", "buyDunro", "textTrophyPrice3", "gotSticker8", "stickerShow8"},
    {Fighter::Haggor, &FighterPrices::priceTrophy13, "haggorBuy", "CanvasHaggor", "buyHaggor", "textTrophyPrice4", "gotSticker2", "stickerShow2"},
    {Fighter::Bokra, &FighterPrices::priceTrophy2, "bokraBuy", "CanvasBokra", "buyBokra", "textTrophyPrice5", "gotSticker7", "stickerShow7"},
    {Fighter::Yuva, &FighterPrices::priceTrophy3, "yuvaBuy", "CanvasYuva", "buyYuva", "textTrophyPrice6", "gotSticker6", "stickerShow6"},
    {Fighter::Ravik, &FighterPrices::priceTrophy4, "ravikBuy", "CanvasRavik", "buyRavik", "textTrophyPrice7", "gotSticker5", "stickerShow5"},
    {Fighter::Jexi, &FighterPrices::priceTrophy, "jexiBuy", "CanvasJexi", "buyJexi", "textTrophyPrice8", "gotSticker", "stickerShow"},
    {Fighter::Korrin, &FighterPrices::priceTrophy4, "korrinBuy", "CanvasKorrin", "buyKorrin", "textTrophyprice9"},
}};
// clang-format on

FighterMarket::FighterMarket(clickBox& box, const References& scene, const Handlers& handlers)
    : wallet_(box.wallet),
      roster_(box.roster),
      prices_(box.prices),
      offers_(mapRows(kTerms,
                      [&](const Terms& terms) {
                          const bool bringsSticker = !terms.notice.empty();
                          // The coins label is found by the fighter's enum index, not by the row's
                          // place in the table, so rows may change places freely.
                          return Offer{terms,
                                       scene.of("CanvasManager").panel(terms.screen),
                                       scene.image(terms.button),
                                       scene.label(terms.label),
                                       scene.label(fmt::format("infoCoins[{}]", indexOf(terms.fighter))),
                                       bringsSticker ? &scene.image(terms.notice) : nullptr,
                                       bringsSticker ? &scene.animator(terms.animator) : nullptr};
                      })),
      greenbutton_(scene.sprite("greenbutton")),
      redbutton_(scene.sprite("redbutton")),
      skirmerBuy_(scene.audio("skirmerBuy")) {
    // Handlers keep the address of an element of offers_, so the market must stay where it was
    // built for as long as they can be called.
    for (const Offer& offer : offers_) handlers.add(offer.terms.handler, [this, &offer] { buy(offer); });
}

void FighterMarket::updatePrices() {
    const int owned = roster_.skirmersAmount;
    // A negative count would turn the products below negative, so the prices keep their last
    // values.
    if (owned < 0) return;
    for (const PriceRule& rule : kPriceRules) {
        // With none owned the product would be 0, hence the separate first price. For priceTrophy
        // that is 1,000,000; with two owned and a randomPrice of 1 it is 2 × 20 × 10,000,000 =
        // 400,000,000.
        prices_.*rule.field = owned == 0 ? rule.first : owned * kPriceStepPerFighter * rule.base * prices_.randomPrice;
    }
}

void FighterMarket::updateBuyButtons() {
    for (const Offer& offer : offers_) {
        const Fighter fighter = offer.terms.fighter;
        const double price = prices_.*offer.terms.price;
        // The same test as in buy(), so coins equal to the price give a green button and are
        // enough to pay.
        offer.button.setSprite(wallet_.coins >= price ? greenbutton_ : redbutton_);
        showAmount(offer.price, price, fighter == Fighter::Marvix ? kMarvixPriceChain : kPriceChain);
        if (offer.screen.enabled()) showAmount(offer.coins, wallet_.coins, kCoinsChain);
        if (roster_.owns(fighter)) {
            offer.button.hide();
            offer.price.hide();
        }
    }
}

void FighterMarket::buy(const Offer& offer) {
    const Fighter fighter = offer.terms.fighter;
    const double price = prices_.*offer.terms.price;
    const bool affordable = wallet_.coins >= price;
    // The owned test also stops a second click that comes before updateBuyButtons has hidden the
    // button, so nobody is charged twice for one fighter.
    if (!affordable || roster_.owned[fighter] != 0) return;

    wallet_.coins -= price;
    roster_.owned[fighter] = 1;
    addTo(roster_.skirmersAmount, 1);
    if (isTrophyFighter(fighter)) addTo(roster_.trophyroads, 1);

    skirmerBuy_.play();
    // One test covers both pointers, since they are set or left null together.
    if (offer.notice) {
        offer.notice->show();
        offer.noticeAnimator->play(offer.terms.animator);
    }
}

}  // namespace tapmoor
