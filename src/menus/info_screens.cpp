/*
 * Sets up the info screens once, in the constructor: a table of routes becomes a pair of open and
 * close handlers for each screen, and every fighter's figures are written to its labels and bars.
 * Panels, animators and first steps are looked up while the handlers are made, so a click only
 * shows, hides and plays what is already at hand. No later call refreshes the figures.
 */
#include "menus/info_screens.h"

#include <fmt/format.h>

#include "model/attacks.h"

namespace tapmoor {
namespace {

/// Where Bokra's strip of looks is put back to.
constexpr Vec3 kBokraStripHome{167.2F, 350.5F, 0};

void showStats(Fighter fighter, const References& scene) {
    // Builds the scene name from the enum index: the family infoHealth and index 4 give
    // "infoHealth[4]".
    const auto ref = [&](std::string_view family) { return fmt::format("{}[{}]", family, indexOf(fighter)); };
    const AttackInfo& attack = kAttacks[fighter];
    // Counts the whole rolls above dodgesAbove and below kRollEnd. A dodgesAbove of kRollEnd - 1
    // leaves none, which gives 0%.
    const int dodgeChance = kRollEnd - 1 - attack.dodgesAbove;
    // A fighter who fires no shots counts as one blow, so the damage bar below can use the same
    // product for both kinds.
    const int blows = attack.firesShots() ? static_cast<int>(attack.volley.shots) : 1;

    scene.label(ref("infoHealth")).print(kFighters[fighter].health);
    if (attack.firesShots()) {
        scene.label(ref("infoDamage")).print(blows, " × ", attack.damage);
    } else {
        scene.label(ref("infoDamage")).print(attack.damage);
    }
    scene.label(ref("infoCritical")).print(attack.criticalUpTo, "%");
    scene.label(ref("infoDodge")).print(dodgeChance, "%");

    scene.slider(ref("infoHealthBar")).setValue(static_cast<float>(kFighters[fighter].health));
    // The bar stands for the whole volley while the label keeps its parts: three shots of 40 would
    // print "3 × 40" and set the bar to 120.
    scene.slider(ref("infoDamageBar")).setValue(static_cast<float>(blows * attack.damage));
    scene.slider(ref("infoCriticalBar")).setValue(static_cast<float>(attack.criticalUpTo));
    scene.slider(ref("infoDodgeBar")).setValue(static_cast<float>(dodgeChance));
}

/// What opening that screen does besides; most do nothing.
std::function<void()> firstStepOf(std::string_view screen, const References& scene) {
    if (screen == "CanvasBokra") {
        return [&strip = scene.object("bokraToolbar")] { strip.setPosition(kBokraStripHome); };
    }
    if (screen == "CanvasMarvix") {
        // A stand-in, until a main fighter is chosen.
        return [&portrait = scene.image("CanvasManager.skirmersSelected"),
                &haggor = scene.sprite("CanvasManager.haggorDuels")] { portrait.setSprite(haggor); };
    }
    // An empty function is a valid answer; the open handler tests for it before calling.
    return {};
}

}  // namespace

struct InfoScreens::Route {
    std::string_view open;
    std::string_view close;
    std::string_view screen;
    /// The list of the fighter's own rarity, which closing leads to.
    std::string_view list;
    /// The tick over the worn look. The shard fighters have none.
    std::string_view animator = {};
    // Read only when the animator's name isn't empty.
    std::string_view state = {};
};

InfoScreens::InfoScreens(const References& scene, const Handlers& handlers)
    : canvasStart_(scene.panel("CanvasManager.CanvasStart")), tapParticle_(scene.particles("particle")) {
    static constexpr std::array<Route, 13> kRoutes{{
        {"marvixClicked", "marvixBack", "CanvasMarvix", "CanvasSkirmers", "acceptIconAnimator", "accept"},
        {"quibiClicked", "quibiBack", "CanvasQuibi", "CanvasSkirmers", "acceptIconAnimator5", "accept55"},
        {"dunroClicked", "dunroBack", "CanvasDunro", "CanvasSkirmers", "acceptIconAnimator4", "accept44"},
        {"haggorClicked", "haggorBack", "CanvasHaggor", "CanvasSkirmers", "acceptIconAnimator2", "accept22"},
        {"jexiClicked", "jexiBack", "CanvasJexi", "CanvasSkirmers", "acceptIconAnimator8", "accept88"},
        {"bokraClicked", "bokraBack", "CanvasBokra", "CanvasSkirmersRare", "acceptIconAnimator6", "accept66"},
        {"yuvaClicked", "yuvaBack", "CanvasYuva", "CanvasSkirmersEpic", "acceptIconAnimator7", "accept77"},
        {"ravikClicked", "ravikBack", "CanvasRavik", "CanvasSkirmersLegendary", "acceptIconAnimator3", "accept33"},
        {"korrinClicked", "korrinBack", "CanvasKorrin", "CanvasSkirmersLegendary", "acceptIconAnimator9", "accept99"},
        {"wistraClicked", "wistraBack", "CanvasWistra", "CanvasChromatic", "acceptIconAnimator10", "accept100"},
        {"vandrelClicked", "vandrelBack", "CanvasVandrel", "CanvasSkirmersMythic"},
        {"fennickClicked", "fennickBack", "CanvasFennick", "CanvasSkirmersMythic"},
        {"omiraClicked", "omiraBack", "CanvasOmira", "CanvasSkirmersMythic"},
    }};
    for (const Route& route : kRoutes) addRoute(route, scene, handlers.of("CanvasManager"));
    for (const Fighter fighter : kAll<Fighter>) showStats(fighter, scene);
}

void InfoScreens::addRoute(const Route& route, const References& scene, const Handlers& handlers) {
    const References manager = scene.of("CanvasManager");
    Panel& screen = manager.panel(route.screen);
    Panel& list = manager.panel(route.list);
    // Null for a route without an animator, so both handlers test it before playing.
    Animator* tick = route.animator.empty() ? nullptr : &scene.animator(route.animator);
    // Wistra's screen covers the trophy list without closing it.
    Panel* trophyList = route.screen == "CanvasWistra" ? nullptr : &manager.panel("CanvasSkirmers");

    // The default capture copies the route itself, though it came in as a reference, and its views
    // point to string literals. The first step is also made here, once, and not at each click.
    handlers.add(route.open, [=, this, &screen, &list, first = firstStepOf(route.screen, scene)] {
        // Runs before the screen is shown, so Bokra's strip is back in place by the time it can be
        // seen.
        if (first) first();
        if (tick) tick->play(route.state);
        screen.show();
        canvasStart_.hide();
        list.hide();
        // For a trophy fighter this is the same panel as the list, hidden twice without effect.
        // For the other fighters but Wistra it closes a second list.
        if (trophyList) trophyList->hide();
        if (tapParticle_.emitting()) tapParticle_.object().setActive(false);
    });
    handlers.add(route.close, [this, tick, &screen, &list] {
        if (tick) tick->play("a");
        screen.hide();
        canvasStart_.hide();
        // Only the fighter's own list returns: leaving Bokra shows CanvasSkirmersRare, while
        // CanvasSkirmers, hidden on the way in, stays hidden.
        list.show();
    });
}

}  // namespace tapmoor
