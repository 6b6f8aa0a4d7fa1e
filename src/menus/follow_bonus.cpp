/*
 * A click starts the timer and opens the social page, update() sets instagramBonus when that timer
 * expires, and showOffer() picks the pictures and dots by it. The flag and the timer live in the
 * shared CanvasManager, so both methods depend on its state rather than on any of their own.
 */
#include "menus/follow_bonus.h"

namespace tapmoor {
namespace {

constexpr float kSecondsToBonus = 3;

}  // namespace

FollowBonus::FollowBonus(const clickBox& box, CanvasManager& manager, Services& services, const References& scene,
                         const Handlers& handlers)
    : box_(box),
      manager_(manager),
      instagramBonusImage_(scene.image("instagramBonusImage")),
      offered_(scene, {"insta", "instaPL"}),
      received_(scene, {"instagramRechived", "instaRechivePL"}),
      receivedInRussian_(scene.image("followReceivedRussian")),
      instagramCheck_(scene.image("CanvasManager.instagramCheck")),
      agree_(scene.sprite("CanvasManager.agree")),
      denied_(scene.sprite("CanvasManager.denied")),
      redNotification_(scene.image("redNotification")),
      redNotification2_(scene.image("redNotification2")),
      redBall_(scene.animator("redBall")) {
    handlers.add("CanvasManager.instaClicked", [&manager, &services] {
        // Once the bonus is granted, a click just opens the page and leaves the timer alone.
        if (manager.instagramBonus == 0) manager.InstagramBonusTimer.start();
        services.links.open("instagram://user?username=" + services.settings.socialAccount);
    });
}

void FollowBonus::showOffer() {
    const bool granted = manager_.instagramBonus == 1;
    showPicture(instagramBonusImage_, granted ? received_ : offered_, box_.language);
    receivedInRussian_.setEnabled(granted && box_.language.chosen() == Language::Russian);

    // Health means nothing to a player who hasn't fought yet.
    const bool remind = !granted && box_.bosses[Boss::Easy].beaten();
    redNotification_.setEnabled(remind);
    redNotification2_.setEnabled(remind);
    if (remind) redBall_.play("redball");
    // Without the bonus and with the Easy boss unbeaten, neither call is made: the dots are off
    // and the animator is left as it was.
    if (granted) redBall_.stop();
}

void FollowBonus::update(float dt) {
    if (manager_.InstagramBonusTimer.expires(dt, kSecondsToBonus)) manager_.instagramBonus = 1;
    instagramCheck_.setSprite(manager_.instagramBonus == 1 ? agree_ : denied_);
}

}  // namespace tapmoor
