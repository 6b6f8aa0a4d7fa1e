#include "album/sticker.h"

#include <glm/geometric.hpp>

namespace tapmoor {
namespace {

bool samePlace(Vec2 one, Vec2 other) {
    constexpr float kSquaredTolerance = 1e-10F;
    return glm::dot(one - other, one - other) < kSquaredTolerance;
}

}  // namespace

Sticker::Sticker(const AlbumPage& page, const References& scene)
    : page_(page),
      object_(scene.objectNamed(page.stickerObject)),
      image_(scene.image(qualified(page.stickerComponent, "sticker1"))),
      motion_(scene.animator(qualified(page.stickerComponent, "motion"))),
      outline_(scene.image(qualified(page.slotComponent, "stickerImage1"))),
      entry_(scene.image(qualified(page.stickerComponent, "selectSticker1"))),
      yellowEntry_(scene.sprite(qualified(page.stickerComponent, "yellowsticker1"))),
      entryText_(scene.label(qualified(page.stickerComponent, "textSticker1"))) {
    object_.setDragHandler(*this);
    object_.setPosition(page.home);
}

void Sticker::wait() {
    const bool wanted = outline_.enabled();
    motion_.play(wanted ? "beckon" : "wait");
    // The homes overlap, and two of them are the same.
    if (wanted) object_.bringToFront();
}

bool Sticker::inPlace() const {
    return outline_.enabled() && samePlace(object_.anchoredPosition(), outline_.object().anchoredPosition());
}

void Sticker::stick() {
    object_.setBlocksInput(false);
    motion_.play("stick");
}

void Sticker::hold() {
    object_.setAnchoredPosition(outline_.object().anchoredPosition());
    object_.setSize(page_.placedSize);
}

void Sticker::showEntry(bool placed) {
    if (placed) entry_.setSprite(yellowEntry_);
    entryText_.setText(placed ? kFighters[page_.fighter].name : "???");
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
    object_.setBlocksInput(true);
    if (inPlace()) return;
    object_.setPosition(page_.home);
    wait();
}

}  // namespace tapmoor
