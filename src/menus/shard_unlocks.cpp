/*
 * Runs the popup, the unlock button and the cut-scene of each shard fighter from one table of
 * scene names. The constructor looks the names up once, and the handlers it registers then change
 * the progress in the click box and the scene objects together. A press on unlock records the
 * fighter as owned, starts a timer and shows the video; updateCutScenes() drives that timer and
 * clears the screen when it ends. The flag checkRaw carries the end of a cut-scene from one update
 * to the next, and closing the popup clears it where the player is shared.
 */
#include "menus/shard_unlocks.h"

#include "model/counter.h"

namespace tapmoor {
namespace {

// The cut-scene ends by this time alone. The length of the clip is not consulted, so a longer clip
// would be cut short.
constexpr float kCutSceneSeconds = 6;

struct Cue {
    std::string_view animator;
    std::string_view state;
};

// The names under which one fighter's objects and handlers are looked up. The second opening and
// the clip may be empty, and the constructor then stores a null pointer instead of looking
// anything up.
struct UnlockNames {
    std::string_view popup;
    std::string_view open;
    std::string_view close;
    std::string_view unlock;
    std::string_view shardIcon;
    std::string_view backdrop;
    Cue opening;
    Cue secondOpening;
    std::string_view player;
    std::string_view picture;
    std::string_view clip;
};

// Rows stand in the order of ShardFighter, since they are found by index. Omira and Fennick name
// the same player and picture and are told apart by their clips, while Vandrel's player has no
// clip to be given.
constexpr EnumArray<ShardFighter, UnlockNames> kUnlocks{
    UnlockNames{.popup = "CanvasManager.CanvasVandrelShard",
                .open = "CanvasManager.vandrelShardClicked",
                .close = "CanvasManager.vandrelShardBack",
                .unlock = "unlockVandrel",
                .shardIcon = "shardVandrelShard",
                .backdrop = "vandrelBackground",
                .opening = {"vandrelUnlockAnimator2", "vandrel2"},
                .secondOpening = {"raw2", "raw2"},
                .player = "vandrelVideo",
                .picture = "vandrelBackgroundVideo",
                .clip = {}},
    UnlockNames{.popup = "CanvasManager.CanvasOmiraShard",
                .open = "CanvasManager.omiraShardClicked",
                .close = "CanvasManager.omiraShardBack",
                .unlock = "unlockOmira",
                .shardIcon = "shardOmiraShard",
                .backdrop = "omiraBackground",
                .opening = {"omiraUnlockAnimator", "omira"},
                .secondOpening = {"omiraUnlockAnimator2", "omira2"},
                .player = "CanvasManager.testVideo",
                .picture = "CanvasManager.videoBackground",
                .clip = "omiraClip"},
    UnlockNames{.popup = "CanvasManager.CanvasFennickShard",
                .open = "CanvasManager.fennickShardClicked",
                .close = "CanvasManager.fennickShardBack",
                .unlock = "unlockFennick",
                .shardIcon = "shardFennickShard",
                .backdrop = "fennickBackground",
                .opening = {"fennickUnlockAnimator", "fennick"},
                .secondOpening = {},
                .player = "CanvasManager.testVideo",
                .picture = "CanvasManager.videoBackground",
                .clip = "fennickClip"},
};

}  // namespace

// The handlers capture this object, and the stages refer straight into the scene. So the object
// must stay at its address, and the click box and the scene must outlive it, for as long as a
// handler can run.
ShardUnlocks::ShardUnlocks(clickBox& box, const References& scene, const Handlers& handlers)
    : progress_(box.shardFighters), roster_(box.roster), stages_(mapEnum<ShardFighter>([&](ShardFighter fighter) {
          const UnlockNames& names = kUnlocks[fighter];
          return Stage{scene.image(names.shardIcon),
                       scene.image(names.backdrop),
                       scene.animator(names.opening.animator),
                       names.secondOpening.animator.empty() ? nullptr : &scene.animator(names.secondOpening.animator),
                       scene.video(names.player),
                       scene.rawImage(names.picture),
                       names.clip.empty() ? nullptr : &scene.videoClip(names.clip)};
      })) {
    for (const ShardFighter fighter : kAll<ShardFighter>) addHandlers(fighter, scene, handlers);
    // Vandrel's backdrop only swallows the touch: a cut-scene can't be skipped.
    handlers.add("backgroundShardUnlockClicked", [] {});
}

void ShardUnlocks::addHandlers(ShardFighter fighter, const References& scene, const Handlers& handlers) {
    const UnlockNames& names = kUnlocks[fighter];
    Panel& popup = scene.panel(names.popup);
    handlers.add(names.open, [&popup] { popup.show(); });
    handlers.add(names.close, [this, fighter, &popup] {
        popup.hide();
        // A finished cut-scene keeps its player switched off, and the other fighter may need that player.
        if (stages_[fighter].sharesPlayer()) progress_[fighter].checkRaw = false;
    });
    handlers.add(names.unlock, [this, fighter] { unlock(fighter); });
}

// The early return keeps a repeated press from counting the fighter twice or starting the timer
// again. Ownership and both counters change at once, so they don't depend on the cut-scene
// reaching its end.
void ShardUnlocks::unlock(ShardFighter fighter) {
    ShardProgress& progress = progress_[fighter];
    if (progress.unlocked()) return;
    progress.owned = 1;
    addTo(progress.clickedUnlock, 1);
    addTo(roster_.skirmersAmount, 1);
    progress.videoTimer.start();

    const Stage& stage = stages_[fighter];
    stage.shardIcon.hide();
    stage.opening.play(kUnlocks[fighter].opening.state);
    if (stage.secondOpening) stage.secondOpening->play(kUnlocks[fighter].secondOpening.state);
    stage.backdrop.show();
    // A shared player may still hold the other fighter's clip, so the right one has to be set
    // before the player is shown.
    if (stage.sharesPlayer()) stage.player.setClip(*stage.clip);
    stage.player.show();
    stage.picture.show();
}

// The flag is tested before the timer, so a cut-scene that ends in this call loses its backdrop in
// the next one. Vandrel's video stops right away, while a shared player runs on until that next
// call.
void ShardUnlocks::updateCutScenes(float dt) {
    for (const ShardFighter fighter : kAll<ShardFighter>) {
        ShardProgress& progress = progress_[fighter];
        const Stage& stage = stages_[fighter];
        // The flag stays set after the end, so the backdrop and the video are hidden again on each
        // update, not just once.
        if (progress.checkRaw) {
            stage.backdrop.hide();
            stage.stopVideo();
        }
        if (progress.videoTimer.expires(dt, kCutSceneSeconds)) {
            progress.checkRaw = true;
            if (!stage.sharesPlayer()) stage.stopVideo();
        }
    }
}

}  // namespace tapmoor
