// Turns the scene's sprite, sound, font and clip elements into assets.
#pragma once

#include <set>

#include "engine/scene/markup.h"
#include "engine/scene/stage.h"

namespace tapmoor {

class AssetReader {
public:
    AssetReader(Stage& stage, std::filesystem::path folder) : stage_(stage), folder_(std::move(folder)) {}

    static bool isAsset(const Element& element);
    static bool isLayer(const Element& element);

    /// Reads every asset at or beneath the element. They may use one another in any order.
    void readAll(const Element& root);

    /// The asset that an attribute names; null if the attribute is absent.
    template <class Kind>
    Kind* named(const Element& element, std::string_view attribute, std::string_view fallback = {}) const {
        const std::string_view name = element.text(attribute, fallback);
        if (name.empty()) return nullptr;
        const auto found = stage_.assets_.find(name);
        auto* asset = found == stage_.assets_.end() ? nullptr : dynamic_cast<Kind*>(found->second.get());
        if (asset == nullptr) element.fail("unknown " + std::string(attribute), name);
        return asset;
    }

    /// The picture of an image or of particles: named by `sprite`, or made of the element's `src` and layers.
    const LayeredSprite* spriteOf(const Element& element);
    TextStyle textStyle(const Element& element) const;
    static Caption caption(const Element& element);

private:
    template <class Kind>
    Kind& add(const Element& element, std::string name);
    void declare(const Element& element);
    void readLayers(const Element& element, LayeredSprite& sprite);
    Layer readLayer(const Element& element);
    ArtLayer readArt(const Element& element);
    std::filesystem::path file(const Element& element, const std::filesystem::path& folder);

    Stage& stage_;
    std::filesystem::path folder_;
    std::vector<std::pair<const Element*, LayeredSprite*>> declaredSprites_;
    std::set<std::string> filesFound_;
};

}  // namespace tapmoor
