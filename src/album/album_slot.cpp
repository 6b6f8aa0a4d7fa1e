/*
 * Joins one page's saved flag to its sticker and its drop target. A drop only moves the dragged
 * object onto the slot; update() then finds the sticker in place and sets the flag to 1. While the
 * flag is 1, each update pins the sticker again, which also puts it back after a saved game is
 * loaded.
 */
#include "album/album_slot.h"

#include <fmt/format.h>

#include "platform/log.h"

namespace tapmoor {

AlbumSlot::AlbumSlot(const AlbumPage& page, int& checkSticker, PlacementEffects& effects, const References& scene,
                     std::function<void()> onStickerHome)
    : page_(page),
      checkSticker_(checkSticker),
      effects_(effects),
      sticker_(page, scene, std::move(onStickerHome)),
      object_(scene.objectNamed(page.slotObject)),
      stickerImage1_(scene.image(qualified(page.slotComponent, "stickerImage1"))),
      backgroundDunroSticker_(scene.image(qualified(page.slotComponent, "backgroundDunroSticker"))),
      yellowBack_(scene.sprite(qualified(page.slotComponent, "yellowBack"))) {
    object_.setDropTarget(*this);
}

void AlbumSlot::offerSticker(const Roster& roster) {
    if (checkSticker_ != 0) return;
    sticker_.setShown(roster.owns(page_.fighter));
    sticker_.wait();
}

void AlbumSlot::setOpen(bool open, const Roster& roster) {
    stickerImage1_.setEnabled(open);
    if (filled()) sticker_.setShown(open);
    // A damaged flag is neither filled nor empty; placing the sticker again mends it.
    if (open && roster.owns(page_.fighter)) sticker_.setShown(true);
    // An empty slot decides here, whatever open is: with the flag at 0, closing the page still
    // leaves an owned sticker on show.
    offerSticker(roster);
}

void AlbumSlot::update() {
    sticker_.showEntry(filled());
    if (sticker_.inPlace()) {
        sticker_.stick();
        checkSticker_ = 1;
    }
    // Checked after the flag may have changed above, so a sticker is pinned and sized in the same
    // update that accepts it.
    if (filled()) {
        sticker_.hold();
        backgroundDunroSticker_.setSprite(yellowBack_);
    }
}

// Any sticker snaps on; a stranger then finds that this is not its place, and goes home.
void AlbumSlot::dropped(SceneObject& dragged) {
    const Vec3 at = dragged.position();
    logDebug(fmt::format("{} dropped at ({}, {}, {})", dragged.name(), at.x, at.y, at.z));
    dragged.setAnchoredPosition(object_.anchoredPosition());
    if (sticker_.inPlace()) effects_.play();
}

}  // namespace tapmoor
