// A walk through every screen of the game, by touches alone. The tests and the benchmarks both take it.
#pragma once

#include "drive/player.h"

namespace tapmoor {

/// Runs frames until a finger can reach the handler's button, and presses it.
void pressWhenReady(HeadlessPlayer& player, std::string_view handler);

/// Gives a stopped player a rich save and takes the walk. `arrived` is called in the first frame of each screen, with
/// its reference name, and may run frames itself. It throws if a screen doesn't open or can't be left.
void takeTheTour(HeadlessPlayer& player, const std::function<void(const std::string& screen)>& arrived);

}  // namespace tapmoor
