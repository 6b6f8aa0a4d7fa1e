/*
 * Shows the stock of cases and shards and trades a full set of shards for a legendary case.
 * `update` copies the wallet to the screen on each call, so `claim` changes only the wallet and
 * the next `update` shows the result. The constructor binds the scene's handlers to this object,
 * which must therefore stay at its address while they can still be called.
 */
#include "menus/case_screen.h"

#include <algorithm>

#include "model/enum_array.h"

namespace tapmoor {
namespace {

struct OverlayNames {
    std::string_view backdrop;
    std::string_view back;
    std::string_view text;
    std::string_view openHandler;
    std::string_view closeHandler;
};

constexpr std::array kOverlays{
    OverlayNames{"backgroundInfo", "backInfo", "textinfo", "infoClicked", "infoBack"},
    OverlayNames{"backgroundInfo2", "backInfo2", "textinfo2", "infoClicked2", "infoBack2"},
};

// Indexed by the number of shards, from none to a full set, hence one more sprite than a case
// needs shards.
constexpr std::array<std::string_view, kCaseShardsPerCase + 1> kMeterSprites{
    "TICK0", "TICK1", "TICK2", "TICK3", "TICK4", "TICK5", "TICK6", "TICK7", "TICK8"};

}  // namespace

CaseScreen::CaseScreen(Wallet& wallet, const References& scene, const Handlers& handlers)
    : wallet_(wallet),
      canvasCase_(scene.panel("CanvasManager.CanvasCase")),
      canvasStart_(scene.panel("CanvasManager.CanvasStart")),
      overlays_(
          mapRows(kOverlays,
                  [&](const OverlayNames& names) {
                      return InfoOverlay{scene.image(names.backdrop), scene.image(names.back), scene.label(names.text)};
                  })),
      chestAmount_(scene.label("chestAmount")),
      textAmount2_(scene.label("textAmount2")),
      legendaryAdvertLock_(scene.image("legendaryAdvertLock")),
      shardCaseImage_(scene.button("shardCaseImage")),
      meterSprites_(mapRows(kMeterSprites, [&](std::string_view name) { return &scene.sprite(name); })),
      shardCaseReady_(scene.image("shardCaseReady")),
      shardCaseFull_(scene.image("shardCaseFull")),
      changeCaseShard_(scene.audio("changeCaseShard")) {
    for (std::size_t i = 0; i < kOverlays.size(); ++i) {
        // `i` is captured by value, because the handler runs long after the loop has ended.
        handlers.add(kOverlays[i].openHandler, [this, i] { overlays_[i].setShown(true); });
        handlers.add(kOverlays[i].closeHandler, [this, i] { overlays_[i].setShown(false); });
    }
    handlers.add("CanvasManager.backCase", [this] { leave(); });
    handlers.add("clickToClaim", [this] { claim(); });
}

void CaseScreen::update() {
    chestAmount_.print(wallet_.caseLegendary);
    textAmount2_.print(wallet_.caseChromatic);
    legendaryAdvertLock_.setEnabled(wallet_.caseLegendary != 0);

    // Keeps the sprite index in range: a negative count shows as none and a surplus as a full set.
    // The wallet itself isn't changed.
    const int shards = std::clamp(wallet_.shardCase, 0, kCaseShardsPerCase);
    const bool complete = shards == kCaseShardsPerCase;
    const bool noRoom = wallet_.caseLegendary >= kMaxLegendaryCases;
    shardCaseImage_.image().setSprite(*meterSprites_[static_cast<std::size_t>(shards)]);
    shardCaseImage_.setEnabled(complete);
    // With a full set exactly one of these two images shows, depending on the room for another
    // legendary case; without one, neither does.
    shardCaseReady_.setEnabled(complete && !noRoom);
    shardCaseFull_.setEnabled(complete && noRoom);
}

void CaseScreen::leave() {
    canvasCase_.hide();
    canvasStart_.show();
    // Otherwise an overlay left open would still be there on the next visit.
    for (const InfoOverlay& overlay : overlays_) overlay.setShown(false);
}

void CaseScreen::claim() {
    // The button is enabled by a full set alone, so a lack of room has to be refused here.
    if (wallet_.shardCase < kCaseShardsPerCase || wallet_.caseLegendary >= kMaxLegendaryCases) return;
    changeCaseShard_.play();
    wallet_.shardCase = 0;
    ++wallet_.caseLegendary;
}

void CaseScreen::InfoOverlay::setShown(bool shown) const {
    backdrop.setEnabled(shown);
    back.setEnabled(shown);
    text.setEnabled(shown);
}

}  // namespace tapmoor
