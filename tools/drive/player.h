// The real game, with its real scene, storage and web client, played without a window on a virtual clock.
#pragma once

#include <optional>
#include <utility>

#include "drive/reach.h"
#include "drive/scripted_random.h"
#include "engine/preference_file.h"
#include "engine/runtime.h"
#include "game/game.h"

namespace tapmoor {

/// What can't be done, such as pressing a button that no finger could reach, throws std::runtime_error.
class HeadlessPlayer {
public:
    static constexpr float kFrameSeconds = 1.0F / 60;

    struct Options {
        std::filesystem::path data;
        Settings settings;
        std::uint64_t seed = 1;
        std::filesystem::path assets = assetFolder();
        decltype(Host::makeGame) game = makeGame;
        /// Off where only the game's own costs are measured: noting each sound allocates, and a window notes none.
        bool noteSounds = true;
        /// A sound device that also plays what is heard, such as the game's own mixer.
        AudioOutput* speakers = nullptr;
    };

    /// Sounds are reference names without their component.
    struct Events {
        std::vector<std::string> sounds, links, adverts, errors;
    };

    struct ReachableButton {
        std::vector<std::string> handlers;
        Reach reach;
    };

    /// A text that had to shrink below the size that is easy to read, or was cut off.
    struct CrampedText {
        std::string text;
        float size;
    };

    explicit HeadlessPlayer(Options options);
    ~HeadlessPlayer();
    HeadlessPlayer(const HeadlessPlayer&) = delete;
    HeadlessPlayer& operator=(const HeadlessPlayer&) = delete;

    /// Changes count from the next start.
    Settings& settings() { return options_.settings; }
    PreferenceFile& prefs() { return preferences_; }
    /// Draws from that range give `values` in turn, then always `then`, or are random again.
    void rolls(float min, float max, std::deque<float> values, std::optional<float> then = {});
    void moveClock(double seconds);

    void start();
    /// Quits as closing the window does.
    void stop();
    bool running() const { return runtime_.has_value(); }
    void frames(int count = 1, float dt = kFrameSeconds);
    /// Called after every frame that `frames` runs, as a window would draw it then.
    void onEachFrame(std::function<void()> watch) { afterFrame_ = std::move(watch); }

    /// Touches a button bound to the handler, scrolling to it if need be.
    void press(std::string_view handler, int times = 1);
    /// The same for the button with that reference name, which may have no handler.
    void pressButton(std::string_view reference);
    bool canPress(std::string_view handler);
    void call(std::string_view handler);
    std::vector<ReachableButton> buttons();
    /// Points are canvas pixels from the centre.
    void touch(const std::vector<Vec2>& path);
    /// The player's Back, as the phone's Back button or Escape gives it.
    Touches::Back back();
    /// A finger goes down on a button bound to the handler and stays there until `lift`.
    void hold(std::string_view handler);
    void hold(Vec2 point);
    void lift();
    void drag(std::string_view fromObject, std::string_view toObject);
    void type(std::string_view reference, std::string_view text);
    void endAdvert(AdvertResult result);
    /// Waits, five seconds at most, for the web requests under way, and delivers their replies.
    void settle();

    /// Those since the last call.
    Events takeEvents() { return std::exchange(outside_.events, {}); }
    void shot(const std::string& file, int width = 540);
    std::vector<CrampedText> crampedTexts();

    Runtime& runtime();
    Scene::Target reference(std::string_view name);
    Node& object(std::string_view name);
    /// It is switched on, and so is all above it. Another screen may still lie over it.
    static bool visible(const Scene::Target& target);

private:
    /// The world outside the game, which only takes notes.
    struct Outside : Clock, Links, AudioOutput {
        Instant now() const override { return time; }
        void open(const std::string& url) override { events.links.push_back(url); }
        void play(int source, const std::filesystem::path& file, float volume, bool loop) override {
            if (speakers != nullptr) speakers->play(source, file, volume, loop);
        }
        void setVolume(int source, float volume) override {
            if (speakers != nullptr) speakers->setVolume(source, volume);
        }
        void stopAll() override {
            if (speakers != nullptr) speakers->stopAll();
        }

        Instant time = SystemClock().now();
        Events events;
        AudioOutput* speakers = nullptr;
    };

    std::optional<Reach> reachHandler(std::string_view handler);
    void restartIfAsked();

    Options options_;
    Outside outside_;
    ScriptedRandom random_;
    PreferenceFile preferences_;
    std::optional<Runtime> runtime_;
    std::optional<Vec2> held_;
    std::function<void()> afterFrame_;
};

/// "shopENG" of "clickBox.shopENG".
std::string_view shortName(std::string_view reference);

}  // namespace tapmoor
