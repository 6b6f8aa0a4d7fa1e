/*
 * Sells four upgrades by one set of rules, with a constant table of terms for each. The
 * constructor ties each table to the level and the price that it governs in the game's state, and
 * registers buy under the table's handler name. A purchase changes coins, price and level through
 * those references, and update redraws the buttons and prices from the same values.
 */
#include "state/upgrade_shop.h"

#include <limits>

#include "model/amount.h"
#include "state/upgrade_levels.h"

namespace tapmoor {

struct UpgradeTerms {
    /// Both ends are included.
    struct Factors {
        int least;
        int most;
    };
    struct BadgeLevel {
        int level;
        Badge badge;
    };

    std::string_view handler;
    std::string_view button;
    std::string_view priceLabel;
    AmountChain priceChain;
    // At this level the upgrade is sold out.
    int top;
    /// A purchase multiplies the price by a random factor. One level has a range of its own.
    Factors factors;
    // Compared with the level before the purchase. Left empty, it equals no level, and
    // specialFactors go unused.
    std::optional<int> specialLevel;
    Factors specialFactors;
    // Compared with the level after the purchase.
    std::optional<BadgeLevel> badge;
};

namespace {

// The first purchase, made at level 0, multiplies the price by 5 to 7, and later ones by 4 to 6.
constexpr UpgradeTerms kPerClickTerms{
    .handler = "perclickBought",
    .button = "buyFirst",
    .priceLabel = "firstText",
    .priceChain{.from = 1e3, .below = SmallAmount::Plain},
    .top = topLevel(kPerClickLevels),
    .factors{4, 6},
    .specialLevel = 0,
    .specialFactors{5, 7},
    .badge{{kPerClickBadgeLevel, Badge::PerClick}},
};
constexpr UpgradeTerms kBonusTerms{
    .handler = "bonusBought",
    .button = "buySecond",
    .priceLabel = "secondText",
    .priceChain{.from = 1e4, .highest = Unit::B},
    .top = topLevel(kBonusLevels),
    .factors{50, 79},
    .specialLevel = 3,
    .specialFactors{30, 49},
    .badge{{topLevel(kBonusLevels), Badge::Bonus}},
};
// `from` is the lowest float, so no finite price lies below it.
constexpr UpgradeTerms kShardTerms{
    .handler = "shardBought",
    .button = "buyThird",
    .priceLabel = "priceShard",
    .priceChain{.from = std::numeric_limits<float>::lowest(), .highest = Unit::T},
    .top = topLevel(kShardLevels),
    .factors{50, 119},
    .specialLevel = 4,
    .specialFactors{50, 199},
    .badge{{topLevel(kShardLevels), Badge::Shards}},
};
// Without a special level and a badge, both optionals stay empty and buy passes over them.
constexpr UpgradeTerms kOfflineTerms{
    .handler = "offlineBought",
    .button = "offlineBuy",
    .priceLabel = "offlinePrice",
    .priceChain{.from = 1e6},
    .top = topLevel(kOfflineLevels),
    .factors{10, 99},
};

constexpr float kBurstSeconds = 1;

}  // namespace

UpgradeShop::UpgradeShop(clickBox& box, offlineTime& offline, BadgeAwards& badges, Random& random,
                         const References& scene, const Handlers& handlers)
    : wallet_(box.wallet),
      badges_(badges),
      random_(random),
      offers_{
          Offer::of(kPerClickTerms, box.upgrades.levelFirstUpgrade, box.upgrades.priceFirstUpgrade, scene),
          Offer::of(kBonusTerms, box.upgrades.levelSecondUpgrade, box.upgrades.priceSecondUpgrade, scene),
          Offer::of(kShardTerms, box.upgrades.levelThirdUpgrade, box.upgrades.priceThirdUpgrades, scene),
          Offer::of(kOfflineTerms, offline.levelOffline, box.upgrades.priceOfflineUpgrades, scene),
      },
      canvasUpgrades_(scene.panel("CanvasManager.CanvasUpgrades")),
      canvasStart_(scene.panel("CanvasManager.CanvasStart")),
      unlockedUpgradesFirst_(scene.sprite("unlockedUpgradesFirst")),
      lockedUpgradesFirst_(scene.sprite("lockedUpgradesFirst")),
      howmuchbonus_(scene.label("howmuchbonus")),
      shopBuy_(scene.audio("shopBuy")),
      redMoney_(scene.animator("redMoney")),
      perParticle_(scene.particles("perParticle")) {
    // The handlers keep `this` and the address of an element of offers_, so the shop must stay
    // where it was built for as long as they can be called.
    for (const Offer& offer : offers_) handlers.add(offer.terms.handler, [this, &offer] { buy(offer); });
    // Touches on the shard and offline cards: the scene answers them, and no value changes.
    handlers.add("shardClicked", [] {});
    handlers.add("offlineClicked", [] {});
}

UpgradeShop::Offer UpgradeShop::Offer::of(const UpgradeTerms& terms, int& level, float& price,
                                          const References& scene) {
    return {terms, level, price, scene.image(terms.button), scene.label(terms.priceLabel)};
}

void UpgradeShop::buy(const Offer& offer) {
    const UpgradeTerms& terms = offer.terms;
    if (offer.level >= terms.top) return;
    if (!affords(offer)) {
        redMoney_.replay("moneyRed");
        return;
    }

    shopBuy_.play();
    // The old price is paid, so this comes before the price is multiplied. affords has passed, so
    // the coins don't fall below zero.
    wallet_.coins -= offer.price;
    // Chosen before the level rises: a bonus bought at level 3 draws from 30 to 49, not from 50 to
    // 79.
    const auto factors = offer.level == terms.specialLevel ? terms.specialFactors : terms.factors;
    // One is added because the upper bound of the roll is left out, while `most` is meant to be
    // reached.
    offer.price *= static_cast<float>(random_.integer(factors.least, factors.most + 1));
    ++offer.level;
    // Terms are told apart by address, which works because an Offer refers to the constant and
    // doesn't copy it.
    if (&terms == &kPerClickTerms) particlePer_.start();
    if (&terms == &kBonusTerms && offer.level == 1) howmuchbonus_.setText(kBonusLevels[1].next);

    // A purchase raises the level by one, so it can't skip the badge's level.
    if (terms.badge && offer.level == terms.badge->level) {
        canvasUpgrades_.hide();
        canvasStart_.show();
        badges_.award(terms.badge->badge);
    }
}

void UpgradeShop::update(float dt) {
    // The timer moves on before its state is read, so the particles stop in the very frame in
    // which the burst runs out.
    particlePer_.expires(dt, kBurstSeconds);
    perParticle_.setEmitting(particlePer_.running);
    perParticle_.object().setActive(canvasUpgrades_.enabled());

    for (const Offer& offer : offers_) {
        const bool forSale = offer.level < offer.terms.top;
        offer.button.setSprite(forSale && affords(offer) ? unlockedUpgradesFirst_ : lockedUpgradesFirst_);
        offer.priceLabel.setEnabled(forSale);
        showAmount(offer.priceLabel, offer.price, offer.terms.priceChain);
    }
}

}  // namespace tapmoor
