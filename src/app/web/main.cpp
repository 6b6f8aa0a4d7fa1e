// The game in a browser page: frames from the page's animation timer, the save in its persistent storage, typing from
// the page's keyboard field, and sound from the first touch on.
#include <SDL.h>
#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/mixer.h"
#include "engine/preference_file.h"
#include "engine/settings_file.h"
#include "engine/system.h"
#include "engine/window.h"
#include "game/game.h"
#include "platform/log.h"

namespace tapmoor {
namespace {

/// The page mounts its persistent storage here, and puts a settings.json found beside it at kSettingsFile.
const std::filesystem::path kDataFolder = "/data/tapmoor";
const std::filesystem::path kSettingsFile = "/settings.json";
const std::filesystem::path kAssets = "/assets";
constexpr float kLongestFrameSeconds = 1.0F / 3;
/// At most 60 frames a second, also on faster displays; a little slack for the timer's jitter.
constexpr double kShortestFrameMilliseconds = 1000.0 / 60 - 2;

// The page's side, in page.js.
EM_JS(void, showPageKeyboard, (bool shown), { Module.tapmoorPage.showKeyboard(shown); });
EM_JS(void, pageStarted, (), { Module.tapmoorPage.started(); });
EM_JS(void, pageFailed, (const char* reason), { Module.tapmoorPage.failed(UTF8ToString(reason)); });

class Page {
public:
    Page()
        : settings_(std::filesystem::exists(kSettingsFile) ? loadSettings(kSettingsFile) : Settings{}),
          preferences_(kDataFolder),
          random_(static_cast<std::uint64_t>(emscripten_random() * 0x1p53)),
          host_{kAssets, makeGame, settings_, random_, clock_, preferences_, links_, {mixer_}},
          window_(desktop_, kAssets / "art" / "icon.svg"),
          runtime_(std::make_unique<Runtime>(host_)) {
        runtime_->start();
        runtime_->frame(0);
        window_.show(*runtime_);
        logDebug("shown the first frame");
        last_ = emscripten_get_now();
    }

    /// `atOnce` runs it whatever the time since the last.
    void frame(bool atOnce = false) {
        const double now = emscripten_get_now();
        if (hidden_ || (!atOnce && now - last_ < kShortestFrameMilliseconds)) return;
        window_.deliverEvents(*runtime_);
        if (runtime_->wantsRestart()) {
            runtime_ = std::make_unique<Runtime>(host_);
            runtime_->start();
        }
        runtime_->frame(std::min(static_cast<float>((now - last_) / 1000), kLongestFrameSeconds));
        last_ = now;
        window_.show(*runtime_);
        showKeyboard(runtime_->stage().focus() != nullptr);
    }

    /// Hidden pages may be dropped without a word, so the game takes what was touched or typed and saves now; frames
    /// and sound wait.
    void hide() {
        window_.deliverEvents(*runtime_);
        runtime_->suspend();
        if (hidden_) return;
        hidden_ = true;
        emscripten_pause_main_loop();
    }

    /// A phone keeps a hidden page, which ran no frames: its return is a return to the game, which measures the time
    /// away before any frame notes that it runs again.
    void reveal() {
        if (!hidden_) return;
        hidden_ = false;
        runtime_->resume();
        last_ = emscripten_get_now();
        emscripten_resume_main_loop();
    }

    void firstTouch() { mixer_.switchOn(); }

    /// The player's Back, from the page's history: what came before it is taken first.
    Touches::Back back() {
        window_.deliverEvents(*runtime_);
        return runtime_->touches().back();
    }

    TextField* field() { return runtime_->stage().focus(); }

private:
    void showKeyboard(bool typing) {
        if (typing == typing_) return;
        typing_ = typing;
        showPageKeyboard(typing);
    }

    Settings settings_;
    PreferenceFile preferences_;
    SeededRandom random_;
    const SystemClock clock_;
    SystemLinks links_;
    Mixer mixer_;
    Host host_;
    const Desktop desktop_;
    Window window_;
    std::unique_ptr<Runtime> runtime_;
    double last_ = 0;
    bool typing_ = false;
    bool hidden_ = false;
};

std::optional<Page> page;

}  // namespace
}  // namespace tapmoor

using tapmoor::page;

extern "C" {

EMSCRIPTEN_KEEPALIVE void tapmoor_hidden(int hidden) {
    if (!page) return;
    if (hidden != 0) {
        page->hide();
    } else {
        page->reveal();
    }
}

/// A finger came up: its frame runs now, within the page's handler of that touch, so that a text field that it
/// focuses can raise the keyboard, which some phones allow only there.
EMSCRIPTEN_KEEPALIVE void tapmoor_touch_ended() {
    if (page) page->frame(true);
}

EMSCRIPTEN_KEEPALIVE void tapmoor_first_touch() {
    if (page) page->firstTouch();
}

/// The phone's or the browser's Back: 0 if it pressed a back or close button, 1 if it did nothing, 2 if it leaves the
/// game, as on the start screen.
EMSCRIPTEN_KEEPALIVE int tapmoor_back() {
    return page ? static_cast<int>(page->back()) : 1;
}

/// Text from the page's keyboard field, in UTF-8.
EMSCRIPTEN_KEEPALIVE void tapmoor_type(const char* text) {
    if (page && page->field() != nullptr) page->field()->insert(text);
}

/// 0 is backspace, 1 enter.
EMSCRIPTEN_KEEPALIVE void tapmoor_key(int key) {
    if (!page || page->field() == nullptr) return;
    page->field()->press(key == 0 ? tapmoor::EditKey::Backspace : tapmoor::EditKey::Enter);
}

}  // extern "C"

int main() {
    try {
        // Keys reach SDL only from the canvas; the page's keyboard field delivers typing itself.
        SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
        page.emplace();
        emscripten_set_main_loop([] { page->frame(); }, 0, false);
        tapmoor::pageStarted();
    } catch (const std::exception& failure) {
        tapmoor::logError(std::string("the game cannot start: ") + failure.what());
        tapmoor::pageFailed(failure.what());
    }
    return 0;
}
