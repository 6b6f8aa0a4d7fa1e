// One page's slot: it takes its sticker when that is dropped on it, and keeps it for good.
#pragma once

#include "album/placement_effects.h"
#include "album/sticker.h"

namespace tapmoor {

class AlbumSlot : public DropTarget {
public:
    AlbumSlot(const AlbumPage& page, int& checkSticker, PlacementEffects& effects, const References& scene,
              std::function<void()> onStickerHome);
    AlbumSlot(const AlbumSlot&) = delete;
    AlbumSlot& operator=(const AlbumSlot&) = delete;

    const AlbumPage& page() const { return page_; }

    /// The sticker of an empty slot is on offer on every page, once its fighter is owned.
    void offerSticker(const Roster& roster);
    /// Opens or closes this page. A placed sticker is seen on its own page only.
    void setOpen(bool open, const Roster& roster);
    void raiseStickerIfOpen() { sticker_.raiseIfWanted(); }
    void update();

    void dropped(SceneObject& dragged) override;

private:
    bool filled() const { return checkSticker_ == 1; }

    const AlbumPage& page_;
    int& checkSticker_;
    PlacementEffects& effects_;
    Sticker sticker_;
    SceneObject& object_;
    Image& stickerImage1_;
    Image& backgroundDunroSticker_;
    const Sprite& yellowBack_;
};

}  // namespace tapmoor
