// The least that a program showing a window pays: it opens one of the given size and presents a frame 60 times a
// second, as the game's loop does, and draws nearly nothing. The benchmarks measure the game against it.
//
//     tapmoor-bare-loop WIDTH HEIGHT [software|opengl]
//
// "software" fills the window's own surface, as the game does where there is no GPU; any other name is handed to
// SDL's renderer. Only SDL2 is used, so that the same file builds wherever the game does.
#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr Uint32 kFramesPerSecond = 60;

struct Loop {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Uint64 frame = 0;
    Uint64 due = 0;
};

/// A colour that changes each frame, so that every presented frame is a new one.
Uint8 shade(Uint64 frame) {
    return static_cast<Uint8>(frame % 64 + 96);
}

bool step(Loop& loop) {
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        if (event.type == SDL_QUIT) return false;
    }
    const Uint8 level = shade(loop.frame++);
    if (loop.renderer != nullptr) {
        SDL_SetRenderDrawColor(loop.renderer, level, level / 2, level, 255);
        SDL_RenderClear(loop.renderer);
        SDL_RenderPresent(loop.renderer);
    } else if (SDL_Surface* surface = SDL_GetWindowSurface(loop.window)) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, level, level / 2, level));
        SDL_UpdateWindowSurface(loop.window);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT [software|opengl]\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const std::string driver = argc > 3 ? argv[3] : "software";
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return 1;
    }
    Loop loop;
    loop.window = SDL_CreateWindow("Bare loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (loop.window == nullptr) {
        std::fprintf(stderr, "cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    if (driver == "software") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
        loop.renderer = SDL_CreateRenderer(loop.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (loop.renderer == nullptr) {
            std::fprintf(stderr, "no %s renderer: %s\n", driver.c_str(), SDL_GetError());
            return 1;
        }
    }

#ifdef __EMSCRIPTEN__
    // A page presents its frames from the browser's animation timer, 60 times a second, as the game's page does.
    emscripten_set_main_loop_arg([](void* state) { step(*static_cast<Loop*>(state)); }, &loop, 0, true);
#endif
    const Uint64 ticksPerFrame = SDL_GetPerformanceFrequency() / kFramesPerSecond;
    loop.due = SDL_GetPerformanceCounter();
    while (step(loop)) {
        loop.due += ticksPerFrame;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (loop.due > now) {
            SDL_Delay(static_cast<Uint32>((loop.due - now) * 1000 / SDL_GetPerformanceFrequency()));
        } else {
            loop.due = now;
        }
    }
    if (loop.renderer != nullptr) SDL_DestroyRenderer(loop.renderer);
    SDL_DestroyWindow(loop.window);
    SDL_Quit();
    return 0;
}
