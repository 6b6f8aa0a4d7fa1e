/*
 * Ties each menu button to the screens it shows and hides, and picks the screens a run opens with.
 * The constructor registers the handlers, nearly all through route, which looks the panels up
 * once; after that the work is done by button presses and by start. Some routes add a last step,
 * such as rewinding a table, switching the tap particle or awarding badges. Handlers read the
 * game's state when pressed, not when registered.
 */
#include "menus/navigation.h"

namespace tapmoor {
namespace {

// Where the scrolling tables begin.
constexpr Vec3 kPassHome{167.1F, 321, 0};
constexpr Vec3 kShopHome{167, 345.9F, 0.4F};
constexpr Vec3 kRankingHome{167, 347.3F, 90};

// The pointers keep the order of the names and own nothing; the panels belong to the scene and
// must outlive whoever holds them.
std::vector<Panel*> panels(const References& scene, std::initializer_list<std::string_view> names) {
    std::vector<Panel*> found;
    for (const std::string_view name : names) found.push_back(&scene.panel(name));
    return found;
}

}  // namespace

// Members are initialised in the order the class declares them, so scene_ has to stay declared
// ahead of the panels and the particle looked up through it. The handlers capture this, so the
// object must stay where it was built for as long as they can be called.
Navigation::Navigation(clickBox& box, CanvasManager& manager, const offlineTime& offline, BadgeAwards& badges,
                       const References& scene, const Handlers& handlers)
    : box_(box),
      manager_(manager),
      offline_(offline),
      badges_(badges),
      scene_(scene.of("CanvasManager")),
      handlers_(handlers.of("CanvasManager")),
      tapParticle_(scene_.particles("clickBox.particle")),
      canvasStart_(scene_.panel("CanvasStart")),
      canvasLanguage_(scene_.panel("CanvasLanguage")),
      canvasNews_(scene_.panel("CanvasNews")),
      canvasOffline_(scene_.panel("CanvasOffline")),
      infoScreens_(panels(scene_, {"CanvasMarvix", "CanvasQuibi", "CanvasDunro", "CanvasHaggor", "CanvasBokra",
                                   "CanvasYuva", "CanvasRavik"})) {
    addUpgradeAndFighterRoutes();
    addAccountRoutes();
    addSideRoutes();
}

// At most one of the three extra screens opens: the language choice on a first run, else unread
// news, else the offline offer. With checkLanguage 1, checkNews3 1 and levelOffline 2, only the
// offline offer lies over the start screen.
void Navigation::start() {
    const bool returning = box_.identity.checkLanguage == 1;
    canvasStart_.show();
    canvasLanguage_.setEnabled(!returning);
    canvasNews_.setEnabled(returning && manager_.checkNews3 != 1);
    canvasOffline_.setEnabled(returning && manager_.checkNews3 == 1 && offline_.levelOffline > 0);
}

void Navigation::route(std::string_view handler, Screens shows, Screens hides, std::function<void()> rest) {
    // The names are resolved here because the lists behind Screens don't live until the press; the
    // handler keeps its own vectors of pointers. Screens are shown before others are hidden, so
    // one named in both lists would end up hidden. The check on rest matters, as calling an empty
    // std::function throws.
    handlers_.add(handler, [shown = panels(scene_, shows), hidden = panels(scene_, hides), rest = std::move(rest)] {
        for (Panel* screen : shown) screen->show();
        for (Panel* screen : hidden) screen->hide();
        if (rest) rest();
    });
}

void Navigation::addUpgradeAndFighterRoutes() {
    route("upgradesClicked", {"CanvasUpgrades"}, {"CanvasStart", "CanvasSkirmers", "CanvasSkirmersRare"},
          [this] { hideTapParticleIfEmitting(); });
    route("shardsClicked", {"CanvasShards"}, {"CanvasUpgrades"});
    route("shardsBack", {"CanvasUpgrades"}, {"CanvasShards"});
    route("skirmersClicked", {"CanvasSkirmers"}, {"CanvasStart"}, [this] { hideTapParticleIfEmitting(); });
    // One way back for the whole group of fighter screens, so it hides them all without asking
    // which was open.
    route("upgradesBack", {"CanvasStart"},
          {"CanvasSkirmersMythic", "CanvasYuva", "CanvasDuels", "CanvasSkirmersLegendary", "CanvasChromatic",
           "CanvasSkirmersEpic", "CanvasSkirmers", "CanvasSkirmersRare", "CanvasUpgrades"},
          [this] {
              tapParticle_.object().setActive(true);
              // Comes last, once the start screen is up, since an award also closes the info
              // screens.
              awardFighterBadges();
          });
}

void Navigation::addAccountRoutes() {
    route("nextLanguage", {"CanvasUsername"}, {});
    route("newsClicked", {}, {"CanvasNews"}, [this] {
        // Opens the offer that start holds back while the news is unread.
        canvasOffline_.setEnabled(offline_.levelOffline > 0);
        manager_.checkNews3 = 1;
    });

    route("settingsClicked", {"CanvasSettings"}, {"CanvasStart"}, [this] { tapParticle_.object().setActive(false); });
    route("settingsBack", {"CanvasStart"}, {"CanvasSettings"}, [this] { tapParticle_.object().setActive(true); });
    route("clickContent", {"contentPolicy"}, {});
    route("contentBack", {}, {"contentPolicy"});
    // The arrows that turn the content policy's page.
    const auto swap = [](Image& pressed, Image& other) {
        // The captures bind to the images themselves, not to the parameters of swap, so they stay
        // valid after swap has returned.
        return [&pressed, &other] {
            pressed.hide();
            other.show();
        };
    };
    handlers_.add("upClicked", swap(scene_.image("upImage"), scene_.image("downImage")));
    handlers_.add("donwClicked", swap(scene_.image("downImage"), scene_.image("upImage")));

    route("profileClicked", {"CanvasProfile"}, {"CanvasStart"});
    route("profileBack", {"CanvasStart"}, {"CanvasProfile"});
    Image& card = scene_.image("clickBox.backgroundNickname");
    Image& backdrop = scene_.image("clickBox.nicknameBack");
    TextInput& entry = scene_.input("clickBox.nicknameInput2");
    const Label& nickname = scene_.label("clickBox.usernameTEXT");
    route("showUsername", {"CanvasUsername2"}, {}, [&card, &backdrop, &entry, &nickname] {
        card.show();
        backdrop.show();
        // Read at each press, so the field opens with the name as it stands then.
        entry.setText(nickname.text());
    });
}

void Navigation::addSideRoutes() {
    route("caseClicked", {"CanvasCase"}, {"CanvasStart"});
    route("clickBox.wistraClick", {"CanvasCase"}, {"CanvasWistra"});
    route("hallOfGloryClicked", {"CanvasGlory"}, {});
    route("hallOfGloryBack", {}, {"CanvasGlory"});
    route("codeClicked", {"CanvasCode"}, {});
    route("codeBack", {}, {"CanvasCode"});

    SceneObject& passTable = scene_.object("clickBox.tabelkaPass");
    // The pass and shop tables are rewound on opening, the ranking table on closing.
    route("passClicked", {"CanvasBattle"}, {}, [&passTable] { passTable.setPosition(kPassHome); });
    route("passBack", {}, {"CanvasBattle"}, [this] { grantFreeChromaticCase(box_.experience, box_.wallet); });

    SceneObject& gemShop = scene_.object("clickBox.gemShop");
    SceneObject& shopTable = scene_.object("clickBox.tableShop");
    route("shopClicked", {"CanvasShop"}, {"CanvasStart"}, [&gemShop, &shopTable] {
        gemShop.setActive(true);
        shopTable.setPosition(kShopHome);
    });
    route("shopBack", {"CanvasStart"}, {"CanvasShop"}, [&gemShop] { gemShop.setActive(false); });

    Label& tag = scene_.label("clickBox.rankingNickname");
    SceneObject& rankingTable = scene_.object("rankingTable");
    // The tag is built anew at each opening, so it follows changes to the identity.
    route("rankingClicked", {"CanvasRanking"}, {}, [this, &tag] { tag.setText(rankingTag(box_.identity)); });
    route("rankingBack", {}, {"CanvasRanking"}, [&rankingTable] { rankingTable.setPosition(kRankingHome); });
}

void Navigation::awardFighterBadges() {
    for (const Milestone& milestone : kFighterMilestones) {
        // Going on after an award lets several milestones be met in one call, for instance when
        // the fighter count has jumped past two of them.
        if (!badges_.awardIfReached(milestone, box_.roster.skirmersAmount)) continue;
        for (Panel* screen : infoScreens_) screen->hide();
    }
}

void Navigation::hideTapParticleIfEmitting() {
    // A particle system that isn't emitting is left active, unlike in the settings route, which
    // switches it off regardless.
    if (tapParticle_.emitting()) tapParticle_.object().setActive(false);
}

}  // namespace tapmoor
