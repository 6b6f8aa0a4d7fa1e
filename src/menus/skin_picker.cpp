/*
 * Ties the look cards to the wardrobe: presses change what is worn or lead to another screen, and
 * update() makes the scene follow. Two tables describe the cards, one by fighter and one by look,
 * and the constructor joins them into one list and registers the handlers. A press that wears a
 * look touches only the wardrobe; the figure and the tick change at the next update, which reads
 * the wardrobe again. The same pass settles the flags when several looks of one fighter are
 * selected.
 */
#include "menus/skin_picker.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/compat.h"

namespace tapmoor {
namespace {

/// From the centre of a card to the tick in its corner.
constexpr Vec2 kTickOffset{0.7F, 0.85F};
// Haggor's and Yuva's two cards don't scroll, so their ticks have fixed places.
constexpr Vec3 kBasicTick{166.03F, 351.34F, 0};
constexpr Vec3 kSkinTick{167.77F, 351.34F, 0};

struct Dresser {
    Fighter fighter;
    std::string_view screen;
    std::string_view tick;
};

// Each fighter who wears a look from kLookNames needs a row here, because dresserOf() uses the
// search result without a check.
constexpr std::array kDressers{
    Dresser{Fighter::Marvix, "CanvasMarvix", "acceptICON"}, Dresser{Fighter::Quibi, "CanvasQuibi", "acceptIcon5"},
    Dresser{Fighter::Dunro, "CanvasDunro", "acceptIcon4"},  Dresser{Fighter::Haggor, "CanvasHaggor", "acceptIcon2"},
    Dresser{Fighter::Bokra, "CanvasBokra", "acceptIcon6"},  Dresser{Fighter::Yuva, "CanvasYuva", "acceptIcon7"},
    Dresser{Fighter::Ravik, "CanvasRavik", "acceptIcon3"},
};

/// Where a press on a locked card leads.
enum class Detour { Cases, CasesWithFlourish, PassWithFlourish };

// Whether a look is a skin is decided by isSkin() and not by this row, so a skin's row must name
// an unlocked sprite. A basic look's may stay empty, as it is never looked up.
struct LookNames {
    Look look;
    std::string_view card;
    std::string_view select;
    std::string_view unlockedSprite = {};
    /// A handler of its own for the locked card. Without one, `select` takes the detour too.
    std::string_view whileLocked = {};
    // Counts for skins only, since no detour is built for a basic look.
    Detour detour = Detour::Cases;
};

// The size is written out and has to follow the rows. With fewer rows than 19 the array would end
// in entries with empty names, which the constructor would then look up.
constexpr std::array<LookNames, 19> kLookNames{{
    {Look::Marvix, "marvixBASIC", "marvixBASICSelect"},
    {Look::QRV, "marvixQRV", "marvixQRVSelect", "marvixQRVunLocked", "marvixQRVLockedClicked"},
    {Look::Nebb, "marvixNEBB", "CanvasManager.nebbClicked", "nebbUnlocked", {}, Detour::CasesWithFlourish},
    {Look::Quibi, "quibiNORMAL", "CanvasManager.quibiBasicSelected"},
    {Look::Pupko, "quibiPUPKO2", "CanvasManager.quibiPupkoSelected", "quibiPupkoUnlocked", "quibiPupkoLockedClicked"},
    {Look::Bambear, "quibiBAMBEAR", "CanvasManager.quibiBambearSelected", "bambearUnlocked"},
    {Look::Dunro, "dunroNORMAL", "dunroBasicClicked"},
    {Look::Sovrin, "sovrinDunro", "dunroSovrinUnlockedClicked", "dunroSovrinAgentUnlocked", "dunroSovrinLockedClicked"},
    {Look::Glamko, "dunroGLAMKO", "CanvasManager.glamkoClicked", "glamkoUnlocked"},
    {Look::Haggor, "haggorNORMAL", "haggorBasicSelect"},
    {Look::Fjorn, "haggorFjorn", "haggorFjornSelect", "haggorFjornUnlocked", "haggorFjornLockedClicked"},
    {Look::Bokra, "bokraNORMAL", "bokraBasicClicked"},
    {Look::Ogrim, "ogrimBokra", "bokraOgrimUnlockedClicked", "bokraOgrimUnlocked", "bokraOgrimLockedClicked"},
    {Look::Zarel, "bokraZAREL", "CanvasManager.zarelClicked", "zarelUnlocked", {}, Detour::PassWithFlourish},
    {Look::Yuva, "yuvaNORMAL", "yuvaBasicClicked"},
    {Look::Dotwing, "dotwingYuva", "yuvaDotwingUnlockedClicked", "yuvaDotwingunlocked", "yuvaDotwingLockedClicked"},
    {Look::Ravik, "ravikNORMAL", "ravikBasicSelect"},
    {Look::Moonfang, "ravikMoonfang", "ravikMoonfangSelect", "ravikMoonfangUnlocked", "ravikMoonfangLockedCLicked"},
    {Look::Cobbly, "ravikCOBBLY", "CanvasManager.cobblyClicked", "cobblyUnlocked", {}, Detour::CasesWithFlourish},
}};

const Dresser& dresserOf(Look look) {
    return *compat::ranges::find(kDressers, wearerOf(look), &Dresser::fighter);
}

/// Leaves the info screen for the place where the skin is to be had.
std::function<void()> detourFor(const LookNames& names, const References& manager) {
    // Zarel's card, for example, plays the flourish, hides CanvasBokra and shows CanvasProfile and
    // then CanvasBattle. Glamko's hides CanvasDunro and shows CanvasCase, with no flourish.
    const bool toPass = names.detour == Detour::PassWithFlourish;
    Animator* flourish = names.detour == Detour::Cases ? nullptr : &manager.animator("profileClickedAnimator");
    Panel& infoScreen = manager.panel(dresserOf(names.look).screen);
    Panel& source = manager.panel(toPass ? "CanvasBattle" : "CanvasCase");
    Panel* beneath = toPass ? &manager.panel("CanvasProfile") : nullptr;
    // The panels are looked up beforehand and captured themselves, so a press needs no search by
    // name and the References object isn't kept.
    return [flourish, &infoScreen, &source, beneath] {
        if (flourish) flourish->play("profile");
        infoScreen.hide();
        if (beneath) beneath->show();
        source.show();
    };
}

}  // namespace

SkinPicker::SkinPicker(clickBox& box, const References& scene, const Handlers& handlers) : looks_(box.looks) {
    for (const LookNames& names : kLookNames) {
        const Dresser& dresser = dresserOf(names.look);
        // All looks of one fighter share the same figure and tick; only the card and the picture
        // for the figure differ. That is why just one card per fighter may reach markWorn() in an
        // update.
        cards_.push_back({names.look, dresser.fighter, scene.image(names.card),
                          isSkin(names.look) ? &scene.sprite(names.unlockedSprite) : nullptr,
                          scene.image(fmt::format("infoFigure[{}]", indexOf(dresser.fighter))),
                          scene.sprite(fmt::format("lookFigure[{}]", indexOf(names.look))),
                          scene.object(dresser.tick)});
    }
    addHandlers(scene, handlers);
}

void SkinPicker::addHandlers(const References& scene, const Handlers& handlers) {
    for (const LookNames& names : kLookNames) {
        // Ownership is tested at the press and not at registration, so a skin gained later can be
        // worn without new handlers.
        const auto select = [this, look = names.look] {
            if (looks_.owns(look)) looks_.wear(look);
        };
        if (!isSkin(names.look)) {
            handlers.add(names.select, select);
            continue;
        }
        // The detour is built once and stored in the handler, while the owned flag is read at each
        // press.
        const auto lead = [this, look = names.look, detour = detourFor(names, scene.of("CanvasManager"))] {
            if (looks_.owned[look] == 0) detour();
        };
        if (names.whileLocked.empty()) {
            // One button does both jobs here. Each half tests ownership for itself, so a press
            // with the flag at 0 takes the detour.
            handlers.add(names.select, [select, lead] {
                select();
                lead();
            });
        } else {
            handlers.add(names.select, select);
            handlers.add(names.whileLocked, lead);
        }
    }
}

// The scene starts every skin's card locked, and a skin is never lost.
void SkinPicker::update() {
    for (const Card& card : cards_) {
        // Basic cards have no unlocked sprite and are skipped. Nothing sets a locked sprite again,
        // which relies on skins never being lost.
        if (card.unlocked && looks_.owns(card.look)) card.image.setSprite(*card.unlocked);
        // The selected flag alone isn't enough, as several looks of a fighter may carry it. worn()
        // names one of them, and only that card goes on.
        if (looks_.selected[card.look] == 1 && looks_.worn(card.wearer) == card.look) markWorn(card);
    }
}

void SkinPicker::markWorn(const Card& card) {
    card.figure.setSprite(card.figureSprite);
    // Of several looks selected at once, this one wins. Haggor's flags are left as they were saved.
    if (card.wearer != Fighter::Haggor) {
        // If two looks of a fighter are at 1, the one that worn() named stays at 1 and the others
        // drop to 0, so the next update finds a single one.
        for (const Look other : looksOf(card.wearer)) looks_.selected[other] = other == card.look ? 1 : 0;
    }
    if (card.wearer == Fighter::Haggor || card.wearer == Fighter::Yuva) {
        card.tick.setPosition(isSkin(card.look) ? kSkinTick : kBasicTick);
    } else {
        // These cards move with their strip, so the tick is placed anew from the card's current
        // position on each update. A card centred at (166, 350) gets its tick at (166.7, 350.85).
        card.tick.setPosition({Vec2(card.image.object().position()) + kTickOffset, 0});
    }
}

}  // namespace tapmoor
