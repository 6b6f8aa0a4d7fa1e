/*
 * Help opens and closes through one method, so its picture and both labels switch together;
 * update() in the header reads the picture's state, so the fan page's button follows when that
 * next runs.
 */
#include "menus/hall_of_glory.h"

namespace tapmoor {

HallOfGlory::HallOfGlory(Services& services, const References& scene, const Handlers& handlers)
    : howToGetCanvas_(scene.image("howToGetCanvas")),
      hallText_(scene.label("hallText")),
      tutorialHall_(scene.label("tutorialHall")),
      buttonFanpage_(scene.image("buttonFanpage")) {
    handlers.add("clickHowToGET", [this] { showHelp(true); });
    handlers.add("backHowToGet", [this] { showHelp(false); });
    handlers.add("clickFanpage", [&services] { services.links.open("facebook://" + services.settings.fanPage); });
}

void HallOfGlory::showHelp(bool shown) {
    howToGetCanvas_.setEnabled(shown);
    hallText_.setEnabled(shown);
    tutorialHall_.setEnabled(shown);
}

}  // namespace tapmoor
