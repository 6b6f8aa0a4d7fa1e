// The shop: its three sections, the gem balance, and cases for gems.
#pragma once

#include <array>

#include "model/click_box.h"
#include "platform/handlers.h"
#include "platform/references.h"

namespace tapmoor {

class Shop {
public:
    Shop(clickBox& box, const References& scene, const Handlers& handlers);

    /// The tabs, and the burst that follows a purchase.
    void update(float dt);
    /// The gem balance, red for a moment when it didn't suffice.
    void showGems(float dt);
    /// The cases in stock, and the offers that have nothing more to give.
    void showOffers();

private:
    struct Tab {
        Image& image;
        const Sprite& lit;
        const Sprite& dark;
    };

    void buy(int& cases, int price);

    clickBox& box_;
    Panel& canvasShop_;
    SceneObject& tableShop_;
    std::array<Tab, 3> tabs_;
    ParticleSystem& gemShop_;
    Label& gemsText_;
    Label& gemsRedText_;
    Label& shopLegendaryAmount_;
    Label& shopChromaticAmount_;
    Image& shopLegendaryFull_;
    Image& rateAppTaken_;
    Image& downloadTaken_;
};

}  // namespace tapmoor
