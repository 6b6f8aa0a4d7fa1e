// The album and the sticker list: opening and closing them, and turning the pages.
#pragma once

#include "album/album_record.h"
#include "album/album_slot.h"
#include "model/click_box.h"
#include "platform/handlers.h"

namespace tapmoor {

class Album {
public:
    Album(clickBox& box, AlbumRecord& record, const References& scene, const Handlers& handlers);

    void updateSparkle(float dt) { effects_.update(dt); }
    void updateSlots();

private:
    void setAlbumOpen(bool open);
    void setListOpen(bool open);
    void raiseOpenSticker();
    void turnTo(const AlbumSlot& chosen);

    const Roster& roster_;
    PlacementEffects effects_;
    std::array<AlbumSlot, kAlbumPages.size()> slots_;
    Panel& canvasAlbum_;
    Panel& canvasStickers_;
    /// The notice that no page has been chosen yet.
    Image& nieWybrano_;
};

}  // namespace tapmoor
