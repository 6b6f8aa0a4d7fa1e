// Buying the four upgrades, with the buttons and price labels that offer them.
#pragma once

#include "model/badges.h"
#include "model/offline_time.h"
#include "platform/handlers.h"
#include "platform/random.h"

namespace tapmoor {

struct UpgradeTerms;

class UpgradeShop {
public:
    UpgradeShop(clickBox& box, offlineTime& offline, BadgeAwards& badges, Random& random, const References& scene,
                const Handlers& handlers);

    void update(float dt);

private:
    struct Offer {
        static Offer of(const UpgradeTerms& terms, int& level, float& price, const References& scene);

        const UpgradeTerms& terms;
        int& level;
        float& price;
        Image& button;
        Label& priceLabel;
    };

    bool affords(const Offer& offer) const { return wallet_.coins >= offer.price; }
    void buy(const Offer& offer);

    Wallet& wallet_;
    BadgeAwards& badges_;
    Random& random_;
    std::array<Offer, 4> offers_;
    /// The burst that follows a better tap value.
    Timer particlePer_;

    Panel& canvasUpgrades_;
    Panel& canvasStart_;
    const Sprite& unlockedUpgradesFirst_;
    const Sprite& lockedUpgradesFirst_;
    Label& howmuchbonus_;
    AudioSource& shopBuy_;
    Animator& redMoney_;
    ParticleSystem& perParticle_;
};

}  // namespace tapmoor
