// Notes when the window system takes the game's window away, so that the game can save and close as if the window
// had been closed, where Xlib would end the program on the spot.
#pragma once

struct SDL_Window;

namespace tapmoor {

/// Before the display is reached: failed requests and a broken connection are noted, not fatal.
void watchForDisplayLoss();
/// Once the window is open: the program goes on after its connection to the display has broken.
void outliveDisplay(SDL_Window* window);
/// The connection to the display broke (the window system ended it, say), or a request failed, as those on a window
/// that another program destroyed do.
bool displayLost();

}  // namespace tapmoor
