// The case screen: the cases in stock, where each kind comes from, and the meter of case shards.
#pragma once

#include <array>

#include "model/economy.h"
#include "platform/handlers.h"
#include "platform/references.h"

namespace tapmoor {

class CaseScreen {
public:
    CaseScreen(Wallet& wallet, const References& scene, const Handlers& handlers);
    void update();

private:
    struct InfoOverlay {
        Image& backdrop;
        Image& back;
        Label& text;

        void setShown(bool shown) const;
    };

    void leave();
    void claim();

    Wallet& wallet_;
    Panel& canvasCase_;
    Panel& canvasStart_;
    std::array<InfoOverlay, 2> overlays_;
    Label& chestAmount_;
    Label& textAmount2_;
    Image& legendaryAdvertLock_;
    Button& shardCaseImage_;
    std::array<const Sprite*, kCaseShardsPerCase + 1> meterSprites_;
    Image& shardCaseReady_;
    Image& shardCaseFull_;
    AudioSource& changeCaseShard_;
};

}  // namespace tapmoor
