// The three languages, and texts and pictures that have a version for each.
#pragma once

#include <optional>
#include <string_view>

#include "model/enum_array.h"
#include "platform/references.h"

namespace tapmoor {

enum class Language { English, Polish, Russian, First = English, Last = Russian };

/// The saved flags. The buttons keep exactly one at 1; a damaged save may have none, or several.
struct LanguageChoice {
    int english = 0;
    int polish = 0;
    int russia = 0;

    std::optional<Language> chosen() const {
        if (polish == 1) return Language::Polish;
        if (russia == 1) return Language::Russian;
        if (english == 1) return Language::English;
        return std::nullopt;
    }
    void choose(Language language) {
        english = language == Language::English ? 1 : 0;
        polish = language == Language::Polish ? 1 : 0;
        russia = language == Language::Russian ? 1 : 0;
    }
};

/// One text in English, Polish and Russian. A version that is left out is missing.
struct Text {
    std::string_view english;
    std::string_view polish;
    std::string_view russian;

    /// Empty if that version is missing.
    constexpr std::string_view in(Language language) const {
        if (language == Language::English) return english;
        return language == Language::Polish ? polish : russian;
    }
    /// Empty if the version is missing or no language is chosen.
    std::string_view in(const LanguageChoice& choice) const {
        const auto language = choice.chosen();
        return language ? in(*language) : std::string_view{};
    }
};

/// Without a version in the chosen language, the label stays as it is.
inline void showText(Label& label, const Text& text, const LanguageChoice& choice) {
    if (const std::string_view version = text.in(choice); !version.empty()) label.setText(version);
}

/// One picture in up to three languages.
class Pictures {
public:
    /// Binds the sprites of these reference names: `Pictures(scene, {"shopENG", "shopPL", "russiaShop"})`.
    Pictures(const References& scene, const Text& names);

    /// Null if the version is missing or no language is chosen.
    const Sprite* in(const LanguageChoice& choice) const {
        const auto language = choice.chosen();
        return language ? sprites_[*language] : nullptr;
    }

private:
    EnumArray<Language, const Sprite*> sprites_;
};

/// Without a version in the chosen language, the image stays as it is.
inline void showPicture(Image& image, const Pictures& pictures, const LanguageChoice& choice) {
    if (const Sprite* version = pictures.in(choice)) image.setSprite(*version);
}

}  // namespace tapmoor
