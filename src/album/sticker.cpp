/*
 * Moves one sticker between its home, the player's finger and its outline, and fills in its list
 * entry. The slot's stickerImage1 is both the outline and the sign that the page is open. A drag
 * ends in place, where the slot takes over with stick() and hold(), or back at home.
 */
#include "album/sticker.h"

#include <glm/geometric.hpp>

#include "platform/log.h"

namespace tapmoor {
namespace {

bool samePlace(Vec2 one, Vec2 other) {
    constexpr float kSquaredTolerance = 1e-10F;
    // Compares squared lengths, which spares a root: the limit is a distance of 0.00001, so
    // 0.000005 apart matches and 0.00002 doesn't.
    return glm::dot(one - other, one - other) < kSquaredTolerance;
}

}  // namespace

Sticker::Sticker(const AlbumPage& page, const References& scene, std::function<void()> onHome)
    : page_(page),
      onHome_(std::move(onHome)),
      object_(scene.objectNamed(page.stickerObject)),
      sticker1_(scene.image(qualified(page.stickerComponent, "sticker1"))),
      motion_(scene.animator(qualified(page.stickerComponent, "motion"))),
      stickerImage1_(scene.image(qualified(page.slotComponent, "stickerImage1"))),
      selectSticker1_(scene.image(qualified(page.stickerComponent, "selectSticker1"))),
      yellowsticker1_(scene.sprite(qualified(page.stickerComponent, "yellowsticker1"))),
      textSticker1_(scene.label(qualified(page.stickerComponent, "textSticker1"))) {
    object_.setDragHandler(*this);
    object_.setDropTarget(*this);
    object_.setPosition(page.home);
}

void Sticker::wait() {
    motion_.play(stickerImage1_.enabled() ? "beckon" : "wait");
    raiseIfWanted();
}

void Sticker::raiseIfWanted() {
    if (stickerImage1_.enabled()) object_.bringToFront();
}

bool Sticker::inPlace() const {
    return stickerImage1_.enabled() &&
           samePlace(object_.anchoredPosition(), stickerImage1_.object().anchoredPosition());
}

void Sticker::stick() {
    object_.setBlocksInput(false);
    motion_.play("stick");
}

void Sticker::hold() {
    object_.setAnchoredPosition(stickerImage1_.object().anchoredPosition());
    object_.setSize(page_.placedSize);
}

void Sticker::showEntry(bool placed) {
    if (placed) selectSticker1_.setSprite(yellowsticker1_);
    textSticker1_.setText(placed ? kFighters[page_.fighter].name : "???");
}

// Touches pass through a dragged sticker, so that the slot beneath it gets the drop.
void Sticker::dragBegan() {
    object_.setBlocksInput(false);
    object_.bringToFront();
    motion_.play("lift");
}

void Sticker::dragMoved(Vec2 delta) {
    object_.setAnchoredPosition(object_.anchoredPosition() + delta);
}

void Sticker::dragEnded() {
    // Restored before the test, so that a sticker that missed can be picked up again; for one in
    // place, stick() turns it off once more.
    object_.setBlocksInput(true);
    if (inPlace()) return;
    object_.setPosition(page_.home);
    wait();
    // Must come last: the drag put this sticker in front, and the open page's sticker has to be
    // raised over it where their homes overlap.
    onHome_();
}

void Sticker::dropped(SceneObject& dragged) {
    logDebug(dragged.name() + " can't be dropped on " + object_.name());
}

}  // namespace tapmoor
