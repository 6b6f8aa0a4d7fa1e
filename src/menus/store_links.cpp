/*
 * Opens a store page on each press and pays gems on the first one only, with a flag in the claims
 * to remember the payment.
 */
#include "menus/store_links.h"

#include "model/counter.h"

namespace tapmoor {
namespace {

constexpr int kGemsForRating = 5;
constexpr int kGemsForOtherApp = 100;

}  // namespace

StoreLinks::StoreLinks(clickBox& box, Services& services, const Handlers& handlers)
    : box_(box), links_(services.links) {
    const Settings& settings = services.settings;
    // Opens the same page as rateApp, but without a reward.
    handlers.add("CanvasManager.rateGame", [this, &settings] { openStorePage(settings.gamePackage); });
    handlers.add("rateApp", [this, &settings] {
        payOnce(box_.claims.rateAppINT, kGemsForRating);
        openStorePage(settings.gamePackage);
    });
    handlers.add("downloadPebblerun", [this, &settings] {
        openStorePage(settings.otherPackage);
        payOnce(box_.claims.checkIfDownload, kGemsForOtherApp);
    });
}

void StoreLinks::openStorePage(const std::string& package) {
    links_.open("market://details?id=" + package);
}

// Any value but 0 counts as paid, and the caller's flag is changed through the reference.
void StoreLinks::payOnce(int& taken, int gems) {
    if (taken != 0) return;
    taken = 1;
    addTo(box_.wallet.gems, gems);
}

}  // namespace tapmoor
