/*
 * Runs the shop screen, where each tab moves one long table to its section and gems buy cases. The
 * section on screen isn't stored: update() reads it from the height of the table, so the lit tab
 * is right however the table got there. buy() starts one of two timers in the click box, which
 * update() turns into a particle burst and showGems() into red text. The labels are printed from
 * the wallet on each call, so a purchase needs no refresh of its own.
 */
#include "menus/shop.h"

#include "model/counter.h"

namespace tapmoor {
namespace {

constexpr int kLegendaryPrice = 15;
constexpr int kChromaticPrice = 70;

constexpr float kBurstSeconds = 2;
constexpr float kShortageSeconds = 1;

struct Section {
    std::string_view tab;
    std::string_view litSprite;
    std::string_view darkSprite;
    std::string_view handler;
    /// Where the table stands when this section fills the screen.
    Vec3 position;
};

// The order counts: sectionAt() returns an index into these rows, and the tabs are built from them
// one by one.
constexpr std::array kSections{
    Section{"gemShopTable", "gemColor", "gemBlack", "gemClicked", {167, 345.9F, 0}},
    Section{"chestShop", "chestColor", "chestBlack", "chestClicked", {167, 353, 0}},
    Section{"skinsShop", "skinsColor", "skinsBlack", "skinsClicked", {167, 360.4F, 0}},
};

// Heights of the table.
constexpr float kGemsUpTo = 351;
constexpr float kSkinsFrom = 357;

// Each section's own position has to fall in its own band, or a press would light another tab. As
// it stands, 345.9 gives 0, 353 gives 1 and 360.4 gives 2.
std::size_t sectionAt(float height) {
    if (height <= kGemsUpTo) return 0;
    return height < kSkinsFrom ? 1 : 2;
}

}  // namespace

Shop::Shop(clickBox& box, const References& scene, const Handlers& handlers)
    : box_(box),
      canvasShop_(scene.panel("CanvasManager.CanvasShop")),
      tableShop_(scene.object("tableShop")),
      tabs_(mapRows(
          kSections,
          [&](const Section& section) {
              return Tab{scene.image(section.tab), scene.sprite(section.litSprite), scene.sprite(section.darkSprite)};
          })),
      gemShop_(scene.particles("gemShop")),
      gemsText_(scene.label("gemsText")),
      gemsRedText_(scene.label("gemsRedText")),
      shopLegendaryAmount_(scene.label("shopLegendaryAmount")),
      shopChromaticAmount_(scene.label("shopChromaticAmount")),
      shopLegendaryFull_(scene.image("shopLegendaryFull")),
      rateAppTaken_(scene.image("rateAppTaken")),
      downloadTaken_(scene.image("downloadTaken")) {
    for (const Section& section : kSections) {
        // The reference to the row stays valid after the loop because kSections has static
        // storage.
        handlers.add(section.handler, [this, &section] { tableShop_.setPosition(section.position); });
    }
    handlers.add("buyLegendary15gems", [this] {
        // The cap is tested here because buy() knows of none. Chromatic cases have no cap.
        if (box_.wallet.caseLegendary < kMaxLegendaryCases) buy(box_.wallet.caseLegendary, kLegendaryPrice);
    });
    handlers.add("buyChromatic70gems", [this] { buy(box_.wallet.caseChromatic, kChromaticPrice); });
}

void Shop::update(float dt) {
    const std::size_t current = sectionAt(tableShop_.position().y);
    for (std::size_t i = 0; i < tabs_.size(); ++i)
        tabs_[i].image.setSprite(i == current ? tabs_[i].lit : tabs_[i].dark);

    Timer& burst = box_.cues.gemShopTimer;
    if (burst.running && canvasShop_.enabled()) gemShop_.object().setActive(true);
    // The timer runs on even while the shop is closed, so a burst isn't saved up for the next
    // visit. It is advanced before the emitter is set, so emission stops in the same update in
    // which the time runs out.
    burst.expires(dt, kBurstSeconds);
    gemShop_.setEmitting(burst.running);
}

void Shop::showGems(float dt) {
    Timer& shortage = box_.cues.gemsRedFloat;
    shortage.expires(dt, kShortageSeconds);
    gemsRedText_.setColor(shortage.running ? kRed : kWhite);
    gemsText_.print(box_.wallet.gems);
}

void Shop::showOffers() {
    shopLegendaryAmount_.print(box_.wallet.caseLegendary, "/", kMaxLegendaryCases);
    shopChromaticAmount_.print(box_.wallet.caseChromatic);
    shopLegendaryFull_.setEnabled(box_.wallet.caseLegendary >= kMaxLegendaryCases);
    rateAppTaken_.setEnabled(box_.claims.rateAppINT != 0);
    downloadTaken_.setEnabled(box_.claims.checkIfDownload != 0);
}

// Takes the case counter by reference, so one method serves both kinds. With 14 gems and a price
// of 15 nothing is bought and the shortage timer starts; with exactly 15 the purchase goes through
// and leaves 0.
void Shop::buy(int& cases, int price) {
    if (box_.wallet.gems < price) {
        box_.cues.gemsRedFloat.start();
        return;
    }
    box_.wallet.gems -= price;
    addTo(cases, 1);
    box_.cues.gemShopTimer.start();
}

}  // namespace tapmoor
