// The loaded scene: it owns every object and asset, and moves the animations on.
#pragma once

#include <filesystem>
#include <map>

#include "engine/scene/controls.h"
#include "engine/scene/media.h"
#include "engine/scene/timeline.h"
#include "platform/handlers.h"
#include "platform/references.h"

namespace tapmoor {

class Stage : public Scene {
public:
    template <class Value>
    using ByName = std::map<std::string, Value, std::less<>>;

    /// Loads scene/scene.xml of the asset folder; throws SceneError if anything in it is wrong.
    Stage(const std::filesystem::path& assets, Speakers speakers);

    Target findReference(std::string_view name) const override;
    const Asset* findAsset(std::string_view name) const override;
    SceneObject* findObject(std::string_view name) const override;
    void setCaptionLanguage(std::string_view code) override;

    /// Ties the controls to their handlers, once the game has registered them; throws SceneError for an unknown one.
    void bind(const HandlerTable& handlers);
    void animate(float dt);

    Node& root() const { return *nodes_.front(); }
    const std::vector<BoundButton*>& buttons() const { return buttons_; }
    const ByName<std::unique_ptr<Asset>>& assets() const { return assets_; }
    /// An index into a Caption.
    std::size_t captionLanguage() const { return captionLanguage_; }

    /// The text input that has the keyboard, if any.
    TextField* focus() const { return focus_; }
    void dropFocus() { focus_ = nullptr; }

private:
    friend class AssetReader;
    friend class ObjectReader;

    Speakers speakers_;
    std::vector<std::unique_ptr<Node>> nodes_;
    ByName<Target> references_;
    ByName<Node*> objects_;
    ByName<std::unique_ptr<Asset>> assets_;
    std::vector<BoundButton*> buttons_;
    std::vector<Bindings*> bindings_;
    std::vector<Timeline*> playedByCode_;
    std::vector<Projector*> projectors_;
    std::vector<std::pair<Label*, Caption>> captions_;
    std::size_t captionLanguage_ = 0;
    TextField* focus_ = nullptr;
};

}  // namespace tapmoor
