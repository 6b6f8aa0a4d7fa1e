// What a finger hears on the screens where a choice is quiet: the pickers of the profile, the fighter choice and the
// case shard meter. Their neighbours keep the click that answers the touch-down.
#include "support/game_test.h"

namespace tapmoor {
namespace {

using testing::ElementsAreArray;

// Each case gets its own start with its own saved values, so what one case chose cannot carry over
// into the next.
class ChoiceSounds : public GameTest {
protected:
    using Saved = std::vector<std::pair<std::string_view, int>>;
    // The first start sets up a game and stop ends it; the values go into the preferences between
    // the two runs, so the second start finds them already there. Set after it, they would come
    // too late for whatever is read while loading. The two frames give the screen time to come up
    // before the first tap.
    void startWithSaved(const Saved& saved) {
        startWith();
        stop();
        for (const auto& [key, value] : saved) prefs().setInt(key, value);
        start();
        frames(2);
    }
};

TEST_F(ChoiceSounds, AChoiceIsQuietAndItsNeighboursClick) {
    struct Case {
        const char* what;
        Saved saved;
        /// Pressed first, to reach the button.
        std::vector<const char*> way;
        const char* press;
        // The complete list in order, so an empty one demands silence.
        std::vector<std::string> sounds;
    };
    const std::vector<const char*> toAvatars{"CanvasManager.profileClicked", "CanvasManager.avatarClicked"};
    const std::vector<const char*> toWallpapers{"CanvasManager.profileClicked", "CanvasManager.backgroundClicked"};
    const std::vector<const char*> toMain{"CanvasManager.DuelsClicked", "CanvasManager.choose1Clicked"};
    const std::vector<const char*> toSupport{"CanvasManager.DuelsClicked", "CanvasManager.choose2Clicked"};
    const std::vector<const char*> toCases{"CanvasManager.caseClicked"};
    // The first group is quiet whether the entry is taken or refused: avatarSelec1 is pressed at
    // level 2 and again at level 1. The claim of eight shards has a sound of its own,
    // changeCaseShard, and no click may join it. The rows after the gap are the neighbours that
    // must still be heard.
    const std::vector<Case> cases{
        {"a level avatar taken", {{"level", 2}}, toAvatars, "avatarSelec1", {}},
        {"a level avatar refused", {{"level", 1}}, toAvatars, "avatarSelec1", {}},
        {"a fighter's avatar taken", {{"wistra", 1}}, toAvatars, "avatarSelectWistra", {}},
        {"a fighter's avatar refused", {}, toAvatars, "avatarSelectRavik", {}},
        {"the free wallpaper", {}, toWallpapers, "wallpaperSelect1", {}},
        {"a level wallpaper taken", {{"level", 7}}, toWallpapers, "wallpaperSelect5", {}},
        {"a level wallpaper refused", {{"level", 2}}, toWallpapers, "wallpaperSelect3", {}},
        {"a main fighter taken", {{"marvix", 1}}, toMain, "selectMarvix", {}},
        {"a main fighter not owned", {}, toMain, "selectQuibi", {}},
        {"nobody as the main fighter", {}, toMain, "noneClicked", {}},
        {"a support taken", {{"ad", 0}, {"korrin", 1}}, toSupport, "selectKorrin2", {}},
        {"nobody as the support", {{"ad", 0}}, toSupport, "none2Clicked", {}},
        {"a claim of eight case shards", {{"shardCaseInt", 8}}, toCases, "clickToClaim", {"changeCaseShard"}},

        {"the avatar picker's opener",
         {},
         {"CanvasManager.profileClicked"},
         "CanvasManager.avatarClicked",
         {"canvasClickAUDIO"}},
        {"the avatar picker's back button", {}, toAvatars, "CanvasManager.avatarBack", {"backAudio"}},
        {"a name effect", {}, {"CanvasManager.profileClicked"}, "noEffectSelect", {"canvasClickAUDIO"}},
        {"the main fighter's slot",
         {},
         {"CanvasManager.DuelsClicked"},
         "CanvasManager.choose1Clicked",
         {"canvasClickAUDIO"}},
        {"the fighter choice's back button", {}, toMain, "CanvasManager.choose1Back", {"backAudio"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        startWithSaved(each.saved);
        // The pause lets one screen finish opening before a button on it is pressed.
        for (const char* step : each.way) {
            tap(step);
            wait(0.4F);
        }
        // Taking the events empties them. Without this the clicks made on the way, such as
        // canvasClickAUDIO, would count against a press that should be quiet.
        events();
        tap(each.press);
        wait(0.5F);
        EXPECT_THAT(events().sounds, ElementsAreArray(each.sounds));
    }
}

}  // namespace
}  // namespace tapmoor
