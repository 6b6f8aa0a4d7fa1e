#include "engine/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <csignal>
#include <stdexcept>
#include <utility>

#include "engine/display_loss.h"

namespace tapmoor {
namespace {

constexpr Touches::FingerId kMouse = -1;
constexpr float kShareOfDisplay = 0.9F;
constexpr Pixels kSmallestWindow{216, 384};
constexpr int kIconSize = 128;

/// SDL turns SIGINT and SIGTERM into a request to quit; a terminal that closes sends SIGHUP.
volatile std::sig_atomic_t hungUp = 0;

void noteHangUp(int /*signal*/) {
    hungUp = 1;
}

bool isPath(const char* variable) {
    const char* const value = SDL_getenv(variable);
    return value != nullptr && value[0] == '/';
}

/// Wayland's display lies in the runtime folder, unless it is named by a path. Without either SDL's try at it can only
/// fail, and libwayland says so on the standard error before the game can say that there is no display.
void passOverUnreachableWayland() {
#ifdef SDL_VIDEO_DRIVER_WAYLAND
    if (SDL_getenv("SDL_VIDEODRIVER") != nullptr || isPath("XDG_RUNTIME_DIR") || isPath("WAYLAND_DISPLAY")) return;
    std::string others;
    for (int index = 0; index < SDL_GetNumVideoDrivers(); ++index) {
        const std::string_view driver = SDL_GetVideoDriver(index);
        // Those that show nothing only count when asked for by name, which naming them here would do.
        if (driver == "wayland" || driver == "offscreen" || driver == "dummy" || driver == "evdev") continue;
        others += others.empty() ? "" : ",";
        others += driver;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
#endif
}

std::shared_ptr<SDL_Window> openWindow() {
    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    const Pixels size(canvasToWindow(Vec2(usable.w, usable.h) * kShareOfDisplay).along(kCanvasSize) + 0.5F);
    SDL_Window* window = SDL_CreateWindow("Tapmoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window, kSmallestWindow.x, kSmallestWindow.y);
    return {window, [](SDL_Window* gone) {
                if (!displayLost()) SDL_DestroyWindow(gone);
            }};
}

void setIcon(SDL_Window* window, const std::filesystem::path& file) {
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    if (stream == nullptr) return;
    if (SDL_Surface* icon = IMG_LoadSizedSVG_RW(stream, kIconSize, kIconSize)) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    SDL_RWclose(stream);
}

void deliverKey(const SDL_Keysym& key, TextField& field) {
    constexpr std::array<std::pair<SDL_Keycode, EditKey>, 8> kEditKeys{{
        {SDLK_BACKSPACE, EditKey::Backspace},
        {SDLK_DELETE, EditKey::Delete},
        {SDLK_LEFT, EditKey::Left},
        {SDLK_RIGHT, EditKey::Right},
        {SDLK_HOME, EditKey::Home},
        {SDLK_END, EditKey::End},
        {SDLK_RETURN, EditKey::Enter},
        {SDLK_KP_ENTER, EditKey::Enter},
    }};
    for (const auto& [code, edit] : kEditKeys) {
        if (key.sym == code) field.press(edit);
    }
    if ((key.sym == SDLK_v || key.scancode == SDL_SCANCODE_V) && (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0) {
        const std::unique_ptr<char, void (*)(void*)> pasted(SDL_GetClipboardText(), SDL_free);
        if (pasted) field.insert(pasted.get());
    }
}

}  // namespace

Desktop::Desktop() {
    // Fingers and the mouse are told apart here; neither should also arrive as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    const bool driverNamed = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    const std::runtime_error none("no display: neither DISPLAY nor WAYLAND_DISPLAY leads to one");
    passOverUnreachableWayland();
    watchForDisplayLoss();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (driverNamed) throw std::runtime_error(std::string("no display: ") + SDL_GetError());
        throw none;
    }

    // With no display SDL falls back to drivers that show nothing; they count only when asked for.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !driverNamed) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw none;
    }
    SDL_StopTextInput();
}

Desktop::~Desktop() {
    if (!displayLost()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::Window(const Desktop& /*desktop*/, const std::filesystem::path& icon)
    : window_(openWindow()), screen_(Screen::open(window_.get())) {
    setIcon(window_.get(), icon);
    outliveDisplay(window_.get());
    struct sigaction hangUp {};
    hangUp.sa_handler = noteHangUp;
    sigaction(SIGHUP, &hangUp, nullptr);
}

bool Window::closed() const {
    return closed_ || hungUp != 0 || displayLost();
}

Window::~Window() {
    // Taking the window down waits for the display's answers, which a display that is gone never sends.
    if (displayLost()) static_cast<void>(screen_.release());
}

void Window::deliverEvents(Runtime& runtime) {
    for (SDL_Event event; !runtime.wantsRestart() && SDL_PollEvent(&event) != 0;) deliver(event, runtime);

    // This is what raises and lowers an on-screen keyboard.
    const bool typing = runtime.stage().focus() != nullptr;
    if (typing && SDL_IsTextInputActive() == SDL_FALSE) SDL_StartTextInput();
    if (!typing && SDL_IsTextInputActive() == SDL_TRUE) SDL_StopTextInput();
}

void Window::deliver(const SDL_Event& event, Runtime& runtime) {
    TextField* field = runtime.stage().focus();
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: closed_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND: runtime.suspend(); break;
        // A phone ran no frames meanwhile. A desktop's minimised window does: its time is no time away.
        case SDL_APP_DIDENTERFOREGROUND: runtime.resume(); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                runtime.suspend();
            }
            // The system may have lost what was shown.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
                event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                uncovered_ = true;
            }
            break;
        case SDL_TEXTINPUT:
            if (field != nullptr) field->insert(event.text.text);
            break;
        case SDL_KEYDOWN:
            // A phone's Back arrives as AC_BACK, and Escape is a desktop's. Back on the start screen, which on a phone
            // would leave, leaves nothing here: the window closes only when it is closed.
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                if (event.key.repeat == 0) runtime.touches().back();
            } else if (field != nullptr) {
                deliverKey(event.key.keysym, *field);
            }
            break;
        default: deliverPointer(event, runtime.touches());
    }
}

void Window::deliverPointer(const SDL_Event& event, Touches& touches) const {
    Pixels size;
    SDL_GetWindowSize(window_.get(), &size.x, &size.y);
    const Transform toCanvas = canvasToWindow(size).inverse();
    const auto finger = [&] { return toCanvas(Vec2(event.tfinger.x, event.tfinger.y) * Vec2(size)); };

    switch (event.type) {
        case SDL_FINGERDOWN: touches.down(event.tfinger.fingerId, finger()); break;
        case SDL_FINGERMOTION: touches.move(event.tfinger.fingerId, finger()); break;
        case SDL_FINGERUP: touches.up(event.tfinger.fingerId, finger()); break;
        case SDL_MOUSEMOTION: touches.move(kMouse, toCanvas({event.motion.x, event.motion.y})); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                touches.down(kMouse, toCanvas({event.button.x, event.button.y}));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) touches.up(kMouse, toCanvas({event.button.x, event.button.y}));
            break;
        case SDL_MOUSEWHEEL: {
            Pixels mouse;
            SDL_GetMouseState(&mouse.x, &mouse.y);
            touches.wheel(toCanvas(mouse), event.wheel.preciseY - event.wheel.preciseX);
            break;
        }
        default: break;
    }
}

void Window::show(Runtime& runtime) {
    if ((SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0) return;
    Painter& painter = screen_->beginFrame();
    if (std::exchange(uncovered_, false)) painter.lastFrame = 0;
    // A frame in which nothing changed is not shown again.
    if (runtime.renderer().draw(painter)) screen_->present();
}

}  // namespace tapmoor
