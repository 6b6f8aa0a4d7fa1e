/*
 * Moves the player's progress between the live values of the game and the preferences, driven by
 * one table of keys. start() reads the table through Loader, and update() writes it back through
 * Writer in short bursts, roughly twice a second. start() has to come first, or a burst would
 * write values that were never loaded over the save.
 */
#include "save/saver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/compat.h"

namespace tapmoor {
namespace {

// Every frame between these two moments saves.
constexpr float kBurstBegins = 0.5F;
constexpr float kBurstEnds = 0.55F;

// Visits the live value of a key, with one overload for each alternative of SavedKey::live. A new
// alternative needs an overload both here and in Writer, with the same stored type.
struct Loader {
    const Preferences& store;
    const SavedKey& key;

    float number() const { return store.getFloat(key.name, static_cast<float>(key.firstRun)); }
    /// Not a number, or an infinity, would stay what it is whatever the player earns or spends.
    double amount() const {
        const float stored = number();
        return std::isfinite(stored) ? stored : key.firstRun;
    }
    std::string text() const { return store.getString(key.name, ""); }

    void operator()(int* value) const { *value = store.getInt(key.name, static_cast<int>(key.firstRun)); }
    // Only a price is checked for being finite; other floats are taken as stored.
    void operator()(float* value) const { *value = key.price ? static_cast<float>(amount()) : number(); }
    void operator()(double* value) const { *value = amount(); }
    void operator()(Slider* slider) const { slider->setValue(number()); }
    void operator()(SliderMaximum maximum) const { maximum.slider->setMaximum(number()); }
    void operator()(std::string* value) const { *value = text(); }
    void operator()(TextInput* input) const { input->setText(text()); }
    void operator()(Label* label) const { label->setText(text()); }
};

struct Writer {
    Preferences& store;
    std::string_view key;

    void operator()(const int* value) const { store.setInt(key, *value); }
    void operator()(const float* value) const { store.setFloat(key, *value); }
    void operator()(const double* value) const {
        constexpr double kLargest = std::numeric_limits<float>::max();
        // A double beyond the range of a float is held at the limit: 1e39 is stored as about
        // 3.4e38. As an infinity it would load as firstRun, and the amount would be lost.
        store.setFloat(key, static_cast<float>(std::clamp(*value, -kLargest, kLargest)));
    }
    void operator()(const Slider* slider) const { store.setFloat(key, slider->value()); }
    void operator()(SliderMaximum maximum) const { store.setFloat(key, maximum.slider->maximum()); }
    void operator()(const std::string* value) const { store.setString(key, *value); }
    void operator()(const TextInput* input) const { store.setString(key, input->text()); }
    void operator()(const Label* label) const { store.setString(key, label->text()); }
};

}  // namespace

// The table points at live values and the handler holds this object, so both must stay in place
// while they are in use.
saver::saver(const SavedRecords& records, Services& services, const References& scene, const Handlers& handlers)
    : box_(records.box),
      services_(services),
      taskSlider_(scene.slider("clickBox.taskSlider")),
      keys_(keyTable(records, retired_, scene)) {
    handlers.add("saver.deleteSaver", [this] { deleteSaver(); });
}

void saver::start() {
    // The task bar clamps what it is given, and its target is only known once the task is loaded.
    taskSlider_.setMaximum(compat::ranges::max(kTaskTargets));
    for (const SavedKey& key : keys_) std::visit(Loader{services_.preferences, key}, key.live);
    // Lowering the maximum clamps the loaded progress again. A task number that matches no kind
    // leaves the maximum as it is.
    if (const auto kind = numbered<TaskKind>(box_.task.randomTask)) taskSlider_.setMaximum(kTaskTargets[*kind]);
}

void saver::update(float dt) {
    timerSaver_ += dt;
    // With frames of 0.03 s the timer passes 0.51, 0.54 and 0.57: three saves, the last of which
    // also resets it. A single frame longer than the whole burst still saves once, because the
    // reset comes after.
    if (timerSaver_ >= kBurstBegins) save();
    if (timerSaver_ >= kBurstEnds) timerSaver_ = 0;
}

void saver::save() {
    for (const SavedKey& key : keys_) {
        // While the bonus is on, the store keeps the value per click that it already had.
        if (box_.adverts.bonusX2 && key.name == kPerClickKey) continue;
        std::visit(Writer{services_.preferences, key.name}, key.live);
    }
    services_.preferences.flush();
}

void saver::deleteSaver() {
    services_.preferences.eraseAll();
    services_.preferences.flush();
    // Were this game to run on, its next burst would write everything back.
    services_.restartScene();
}

}  // namespace tapmoor
