/*
 * Carries out the shared steps of the game tests on a player without a screen. startWith fills the
 * saved values before starting the game, so a test begins in a known state; tap, wait and
 * watchAdvert then drive it, and the readers look into the scene or the saved values. Errors are
 * gathered from the events along the way and checked when the test ends.
 */
#include "support/game_test.h"

namespace tapmoor {
namespace {

// Returned for a key that was not saved, so a missing value fails a check for 0 instead of passing
// it.
constexpr int kNotSaved = -987654;

}  // namespace

GameTest::GameTest() : HeadlessPlayer({.data = ScratchFolder::path()}) {}

void GameTest::TearDown() {
    // Collects the errors that have come since the test last asked for events.
    events();
    EXPECT_THAT(errors_, testing::IsEmpty());
}

void GameTest::startWith(Ints ints, Floats floats) {
    if (running()) {
        // Stopping comes before erasing, so nothing the old session writes as it ends can reach
        // the next one.
        stop();
        prefs().eraseAll();
    }
    // Set before the test's own values, which can therefore override them.
    prefs().setInt("checkLanguage", 1);
    prefs().setInt("news22", 1);
    for (const auto& [key, value] : ints) prefs().setInt(key, value);
    for (const auto& [key, value] : floats) prefs().setFloat(key, value);
    start();
    frames(2);
}

void GameTest::restart(double secondsAway) {
    stop();
    // Moved while the game is stopped, so the time counts as time away.
    moveClock(secondsAway);
    start();
    frames(2);
}

void GameTest::tap(std::string_view handler, int times) {
    press(qualified("clickBox", handler), times);
    frames(2);
}

void GameTest::wait(float seconds, float dt) {
    // Rounds to the nearest whole number of frames: 0.25 seconds in steps of 0.125 make 2.
    frames(static_cast<int>(std::lround(seconds / dt)), dt);
}

void GameTest::watchAdvert(std::string_view handler) {
    press(qualified("clickBox", handler));
    endAdvert(AdvertResult::Finished);
    frames(2);
}

bool GameTest::shown(std::string_view name) {
    return visible(reference(qualified("clickBox", name)));
}

std::string GameTest::text(std::string_view name) {
    const auto* input = scene().object(name).find<TextInput>();
    return input != nullptr ? input->text() : scene().label(name).text();
}

std::string GameTest::sprite(std::string_view name) {
    const Sprite* current = scene().image(name).sprite();
    return current == nullptr ? "" : std::string(shortName(current->name));
}

std::string GameTest::state(std::string_view name) {
    return std::string(scene().animator(name).state());
}

int GameTest::savedInt(std::string_view key) {
    // Suspending makes a running game write its values, so the read below is up to date.
    if (running()) runtime().suspend();
    return prefs().getInt(key, kNotSaved);
}

float GameTest::savedFloat(std::string_view key) {
    if (running()) runtime().suspend();
    return prefs().getFloat(key, kNotSaved);
}

HeadlessPlayer::Events GameTest::events() {
    Events taken = takeEvents();
    // Taking the events empties the list, so the errors are kept here for TearDown even when a
    // test discards the result.
    errors_.insert(errors_.end(), taken.errors.begin(), taken.errors.end());
    return taken;
}

}  // namespace tapmoor
