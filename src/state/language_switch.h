// Keeps the menus' fixed texts, pictures and fonts in the chosen language.
#pragma once

#include <vector>

#include "model/click_box.h"

namespace tapmoor {

class LanguageSwitch {
public:
    LanguageSwitch(const clickBox& box, const References& scene);

    void update();

private:
    struct TranslatedLabel {
        Label& label;
        const Text& text;
    };
    struct TranslatedImage {
        Image& image;
        Pictures pictures;
    };
    /// Three flags, and the check mark that sits on the chosen one.
    struct FlagRow {
        SceneObject& mark;
        EnumArray<Language, const SceneObject*> flags;
    };

    void showBadgeCount(Language language);

    const clickBox& box_;
    Scene& scene_;
    std::vector<TranslatedLabel> labels_;
    std::vector<TranslatedImage> images_;
    std::vector<Label*> labelsInLanguageFont_;
    std::vector<FlagRow> flagRows_;
    const Font& skirmFont_;
    const Font& russiaFont_;
    Label& badgesText_;
    std::optional<Language> captionLanguage_;
};

}  // namespace tapmoor
