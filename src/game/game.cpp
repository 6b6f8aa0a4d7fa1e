#include "game/game.h"

namespace tapmoor {
namespace {

class Game : public Gameplay {
public:
    void start() override {}
    void update(float /*dt*/) override {}
    void suspend() override {}
};

}  // namespace

std::unique_ptr<Gameplay> makeGame(Scene& /*scene*/, HandlerTable& /*handlers*/, Services& /*services*/) {
    return std::make_unique<Game>();
}

}  // namespace tapmoor
