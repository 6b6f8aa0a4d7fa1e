// The nine fighters that coins buy: their prices, their buy buttons and the purchase.
#pragma once

#include <array>

#include "model/click_box.h"
#include "platform/handlers.h"

namespace tapmoor {

class FighterMarket {
public:
    FighterMarket(clickBox& box, const References& scene, const Handlers& handlers);

    /// Every fighter owned makes the next one dearer.
    void updatePrices();
    void updateBuyButtons();

private:
    struct Terms;
    struct Offer {
        const Terms& terms;
        const Panel& screen;
        Image& button;
        Label& price;
        Label& coins;
        /// The news of a sticker for the album. Korrin brings none.
        Image* notice;
        Animator* noticeAnimator;
    };

    void buy(const Offer& offer);

    static const std::array<Terms, 9> kTerms;

    Wallet& wallet_;
    Roster& roster_;
    FighterPrices& prices_;
    std::array<Offer, 9> offers_;
    const Sprite& greenbutton_;
    const Sprite& redbutton_;
    AudioSource& skirmerBuy_;
};

}  // namespace tapmoor
