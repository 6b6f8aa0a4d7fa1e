#include "engine/display_loss.h"

#include <SDL_syswm.h>
#include <fmt/core.h>

#include <atomic>

#include "platform/log.h"

#ifdef TAPMOOR_X11
#include <X11/Xlib.h>
#endif

namespace tapmoor {
namespace {

std::atomic<bool> lost = false;

void noteLoss(std::string_view how) {
    if (!lost.exchange(true)) logWarning(how);
}

#ifdef TAPMOOR_X11
int onFailedRequest(Display* /*display*/, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        noteLoss("the window was destroyed by another program");
    } else {
        noteLoss(fmt::format("the display refused request {}.{} with error {}", error->request_code, error->minor_code,
                             error->error_code));
    }
    return 0;
}

int onBrokenConnection(Display* /*display*/) {
    noteLoss("the connection to the display broke");
    return 0;
}

void goOn(Display* /*display*/, void* /*unused*/) {}
#endif

}  // namespace

void watchForDisplayLoss() {
#ifdef TAPMOOR_X11
    // SDL hands on to these the errors that it doesn't expect.
    XSetErrorHandler(onFailedRequest);
    XSetIOErrorHandler(onBrokenConnection);
#endif
}

void outliveDisplay([[maybe_unused]] SDL_Window* window) {
#ifdef TAPMOOR_X11
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    if (SDL_GetWindowWMInfo(window, &system) == SDL_TRUE && system.subsystem == SDL_SYSWM_X11) {
        // Once it has broken, Xlib turns every request into a no-op that fails.
        XSetIOErrorExitHandler(system.info.x11.display, goOn, nullptr);
    }
#endif
}

bool displayLost() {
    return lost;
}

}  // namespace tapmoor
