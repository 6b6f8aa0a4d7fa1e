/*
 * Loads the scene in the constructor, then serves lookups by name, caption changes, handler
 * binding and the animation step for each frame. The lookups answer an unknown name with null or
 * an empty Target and leave it to the caller whether that is an error, while bind() throws.
 */
#include "engine/scene/stage.h"

#include <fmt/core.h>
#include <algorithm>

#include "engine/scene/object_reader.h"
#include "platform/compat.h"

namespace tapmoor {

Stage::Stage(const std::filesystem::path& assets, Speakers speakers) : speakers_(std::move(speakers)) {
    // The markup goes away at the end of the constructor, so nothing the stage keeps may point
    // into it.
    const Markup markup(assets / "scene" / "scene.xml");
    ObjectReader(*this, assets).read(markup.root());
    // Has to follow read(): an attribute counts as known once a reader has asked for it.
    markup.root().rejectUnknownAttributes();
}

Scene::Target Stage::findReference(std::string_view name) const {
    const auto found = references_.find(name);
    return found == references_.end() ? Target{} : found->second;
}

const Asset* Stage::findAsset(std::string_view name) const {
    const auto found = assets_.find(name);
    return found == assets_.end() ? nullptr : found->second.get();
}

SceneObject* Stage::findObject(std::string_view name) const {
    const auto found = objects_.find(name);
    return found == objects_.end() ? nullptr : found->second;
}

void Stage::setCaptionLanguage(std::string_view code) {
    const std::size_t language = compat::ranges::find(kCaptionLanguages, code) - kCaptionLanguages.begin();
    // An unknown code finds the end of the list, index 3, and leaves the language as it is. "pl"
    // gives 1, which picks caption[1] for each label.
    if (language == captionLanguage_ || language == kCaptionLanguages.size()) return;
    captionLanguage_ = language;
    for (const auto& [label, caption] : captions_) label->setText(caption[language]);
}

void Stage::bind(const HandlerTable& handlers) {
    for (Bindings* bindings : bindings_) {
        for (auto& [name, handler, place] : bindings->list) {
            const auto found = handlers.find(name);
            if (found == handlers.end()) throw SceneError(fmt::format("{}: unknown handler \"{}\"", place, name));
            // Points into the caller's table, which therefore has to outlive the use of these
            // bindings. When a later name is unknown, the ones before it stay bound.
            handler = &found->second;
        }
    }
}

void Stage::animate(float dt) {
    for (Projector* projector : projectors_) projector->update();
    for (Timeline* timeline : playedByCode_) timeline->advance(dt);
    root().tick(dt, true);
}

}  // namespace tapmoor
