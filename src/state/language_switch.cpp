/*
 * Gathers the widgets to translate once, in the constructor, and rewrites them on each update
 * while a language is chosen. The rows come from tables that pair a widget's name with its
 * versions. Only the caption language is remembered between updates, so that the scene is told of
 * it just when it changes.
 */
#include "state/language_switch.h"

#include "model/badges.h"
#include "state/translations.h"

namespace tapmoor {
namespace {

constexpr Text kCaptionCodes{"en", "pl", "ru"};
constexpr Text kBadgeCountOpening{"Badges (", "Odznaki (", "бейджи ("};

// The check marks and their flags: on the first run's language screen, and in the settings.
constexpr std::array kFlagRows{
    Translation{"acceptLanguage", {"englishImage", "polishImage", "russiaImage"}},
    Translation{"acceptLanguage2", {"englishImage2", "polishImage2", "russiaImage2"}},
};

}  // namespace

LanguageSwitch::LanguageSwitch(const clickBox& box, const References& scene)
    : box_(box),
      scene_(scene.scene()),
      skirmFont_(scene.font("skirmFont")),
      russiaFont_(scene.font("russiaFont")),
      badgesText_(scene.label("badgesText")) {
    // The row keeps a reference to the table's text, so the table must outlive this object.
    for (const Translation& row : kTranslatedLabels) labels_.push_back({scene.label(row.widget), row.versions});
    for (const Translation& row : kTranslatedPictures) {
        images_.push_back({scene.image(row.widget), Pictures(scene, row.versions)});
    }
    for (const std::string_view name : kLabelsInLanguageFont) labelsInLanguageFont_.push_back(&scene.label(name));
    for (const Translation& row : kFlagRows) {
        // In a flag row the versions are names of scene objects, one flag for each language.
        const auto flag = [&](Language language) -> const SceneObject* {
            return &scene.object(row.versions.in(language));
        };
        flagRows_.push_back({scene.object(row.widget), mapEnum<Language>(flag)});
    }
}

void LanguageSwitch::update() {
    const std::optional<Language> language = box_.language.chosen();
    // Until a language is chosen, this class leaves the widgets as the scene has them.
    if (!language) return;

    // captionLanguage_ starts empty, so the first language chosen counts as a change.
    if (language != captionLanguage_) scene_.setCaptionLanguage(kCaptionCodes.in(*language));
    captionLanguage_ = language;

    for (const FlagRow& row : flagRows_) row.mark.setPosition({Vec2(row.flags[*language]->position()), 0});
    for (const TranslatedImage& row : images_) showPicture(row.image, row.pictures, box_.language);
    for (const TranslatedLabel& row : labels_) showText(row.label, row.text, box_.language);
    const Font& font = language == Language::Russian ? russiaFont_ : skirmFont_;
    for (Label* label : labelsInLanguageFont_) label->setFont(font);
    showBadgeCount(*language);
}

void LanguageSwitch::showBadgeCount(Language language) {
    constexpr auto kTotal = static_cast<std::int64_t>(kCount<Badge>);
    const std::int64_t won = box_.badges.badgesAmount;
    // The product comes before the division because these are integers: 10 won of a total of 30
    // would give 1000 / 30 = 33%.
    badgesText_.print(kBadgeCountOpening.in(language), won, " / ", kTotal, ") [", won * 100 / kTotal, "%]");
}

}  // namespace tapmoor
