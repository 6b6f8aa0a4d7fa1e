// The built-in rewarded advert: five seconds of the game's own art, with a countdown.
#pragma once

#include "engine/scene/stage.h"
#include "platform/services.h"

namespace tapmoor {

class AdvertPlayer : public Adverts {
public:
    /// `shown` is told the placement of each advert.
    AdvertPlayer(Stage& stage, HandlerTable& handlers, std::function<void(std::string_view)> shown);

    void initialise(std::string_view /*gameID*/) override { initialised_ = true; }
    bool isReady(std::string_view /*placement*/) const override { return initialised_ && !showing(); }
    void show(std::string_view placement, std::function<void(AdvertResult)> done) override;

    bool showing() const { return screen_.enabled(); }
    /// Takes the place of the game's frame while an advert shows.
    void update(float dt);
    void end(AdvertResult result);

private:
    AdvertPlayer(const References& scene, std::function<void(std::string_view)> shown);
    void showTime();

    Panel& screen_;
    Label& countdown_;
    Slider& progress_;
    std::function<void(std::string_view)> shown_;
    std::function<void(AdvertResult)> done_;
    float watched_ = 0;
    bool initialised_ = false;
};

}  // namespace tapmoor
