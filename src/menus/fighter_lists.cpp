/*
 * Switches between the fighter lists, turns the pages of fighters and keeps the tab captions in
 * the player's language. The constructor looks up the panels and images once, and the handlers
 * then work on the stored pointers, so the scene's objects must outlive them. Tabs and page turns
 * act only when clicked, while `updateTabLabels` has to be called to bring a change of language to
 * the captions.
 */
#include "menus/fighter_lists.h"

#include <algorithm>
#include <span>

#include "platform/compat.h"

namespace tapmoor {
namespace {

struct Tab {
    std::string_view handler;
    std::string_view list;
};

// The chromatic tab must stay last, because `kLabelledLists` leaves out the last row. The order is
// also that of `lists_`.
constexpr std::array kTabs{
    Tab{"trophyChoose", "CanvasSkirmers"},         Tab{"rareChoose", "CanvasSkirmersRare"},
    Tab{"epicChoose", "CanvasSkirmersEpic"},       Tab{"legendaryChoose", "CanvasSkirmersLegendary"},
    Tab{"mythicSkirmers", "CanvasSkirmersMythic"}, Tab{"chromaticChoose", "CanvasChromatic"},
};

/// The chromatic list, the last one, has tabs that the scene captions by itself.
constexpr std::size_t kLabelledLists = kTabs.size() - 1;

struct TabLabelNames {
    Text sprites;
    std::array<std::string_view, kLabelledLists> images;
};

// Each row is one tab, and its images are the copies of that tab on the five labelled lists:
// `twoOption3` is the second tab as drawn on the third list.
constexpr std::array kTabLabels{
    TabLabelNames{{"spriteOptionTrophy", "spriteOptionTrophy", "spriteOptionTrophy"},
                  {"oneOption", "oneOption2", "oneOption3", "oneOption4", "oneOption5"}},
    TabLabelNames{{"spriteOptionRare", "spriteOptionRarePL"},
                  {"twoOption", "twoOption2", "twoOption3", "twoOption4", "twoOption5"}},
    TabLabelNames{{"spriteOptionEpic", "spriteOptionEpicPL"},
                  {"threeOption", "threeOption2", "threeOption3", "threeOption4", "threeOption5"}},
    TabLabelNames{{"spriteOptionLegendary", "spriteOptionLegendaryPL"},
                  {"fourOption", "fourOption2", "fourOption3", "fourOption4", "fourOption5"}},
};

using Names = std::initializer_list<std::string_view>;

std::vector<Image*> imagesNamed(const References& scene, std::span<const std::string_view> names) {
    std::vector<Image*> images;
    for (const std::string_view name : names) images.push_back(&scene.image(name));
    return images;
}

/// A turn may leave the last page's arrow behind; the scene stacks the arrows so that the right one is on top.
void addPageTurns(const References& scene, const Handlers& handlers) {
    // The names last only for the call, so the handler keeps its own vectors of images. Showing
    // comes before hiding, so an image named in both lists would end up hidden.
    const auto turn = [&](std::string_view handler, Names shows, Names hides) {
        handlers.add(handler, [shown = imagesNamed(scene, shows), hidden = imagesNamed(scene, hides)] {
            for (Image* image : shown) image->show();
            for (Image* image : hidden) image->hide();
        });
    };
    // From the first page to the second. No page number is kept: each turn lists what it shows and
    // hides, so a new fighter must be added to every turn that touches its page.
    turn("rightClicked", {"bokra", "yuva", "ravik", "vandrel", "korrin", "leftclick", "rightClick2"},
         {"marvix", "quibi", "dunro", "haggor", "jexi", "omira", "rightClick"});
    turn("leftClicked", {"marvix", "quibi", "dunro", "haggor", "jexi", "rightClick"},
         {"bokra", "yuva", "ravik", "vandrel", "korrin", "omira", "leftclick"});
    // From the second page to the third; `leftClicked2` is its exact reverse.
    turn("rightClicked2", {"fennick", "omira", "wistra", "leftClick2"},
         {"bokra", "yuva", "ravik", "vandrel", "korrin", "rightClick2"});
    turn("leftClicked2", {"bokra", "yuva", "ravik", "vandrel", "korrin", "rightClick2"},
         {"fennick", "omira", "wistra", "leftClick2"});
}

}  // namespace

FighterLists::FighterLists(const LanguageChoice& language, const References& scene, const Handlers& handlers)
    : language_(language),
      lists_(mapRows(kTabs, [&](const Tab& tab) { return &scene.of("CanvasManager").panel(tab.list); })),
      tabLabels_(mapRows(kTabLabels, [&](const TabLabelNames& names) {
          // The captions are looked up in the scene as a whole, but the lists and pages under
          // `CanvasManager`.
          return TabLabel{Pictures(scene, names.sprites), imagesNamed(scene, names.images)};
      })) {
    addTabs(scene.of("CanvasManager"), handlers.of("CanvasManager"));
    addPageTurns(scene.of("CanvasManager"), handlers.of("CanvasManager"));
}

void FighterLists::addTabs(const References& scene, const Handlers& handlers) {
    for (const Tab& tab : kTabs) {
        handlers.add(tab.handler, [this, chosen = &scene.panel(tab.list)] {
            // Lists are compared by address, so the panel found for the tab must be the same
            // object as the one in `lists_`. Exactly that one is left enabled.
            for (Panel* list : lists_) list->setEnabled(list == chosen);
        });
    }
}

void FighterLists::updateTabLabels() {
    // Spares the work while none of the five labelled lists is open. If one is, the captions of
    // all five are refreshed, so switching tabs shows no outdated one.
    if (compat::ranges::none_of(std::span(lists_).first<kLabelledLists>(), &Panel::enabled)) return;
    for (const TabLabel& label : tabLabels_) {
        for (Image* image : label.images) showPicture(*image, label.pictures, language_);
    }
}

}  // namespace tapmoor
