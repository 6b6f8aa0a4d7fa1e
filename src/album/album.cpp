/*
 * Connects the scene's album buttons to one slot per page, and keeps the two canvases, the slots
 * and the shared effects in step. Opening the album offers the stickers of the empty slots.
 * Choosing a page closes the list, lets the sound play again and tells each slot whether it is the
 * open one. The slots work directly on the saved flags, and a sticker that goes home calls back
 * here, so that the open page's sticker is raised above it.
 */
#include "album/album.h"

namespace tapmoor {

Album::Album(clickBox& box, AlbumRecord& record, const References& scene, const Handlers& handlers)
    : roster_(box.roster),
      effects_(box.cues.timerParticleSticker, scene),
      slots_(mapRows(kAlbumPages,
                     [&](const AlbumPage& page) {
                         // The address difference is the index, so page must refer into
                         // kAlbumPages itself, not to a copy: the third page gives 2, hence
                         // checkSticker[2].
                         const auto index = static_cast<std::size_t>(&page - kAlbumPages.data());
                         return AlbumSlot(page, record.checkSticker.at(index), effects_, scene,
                                          [this] { raiseOpenSticker(); });
                     })),
      canvasAlbum_(scene.panel("CanvasManager.CanvasAlbum")),
      canvasStickers_(scene.panel("CanvasManager.CanvasStickers")),
      nieWybrano_(scene.image("clickBox.nieWybrano")) {
    handlers.add("CanvasManager.albumClicked", [this] {
        setAlbumOpen(true);
        for (AlbumSlot& slot : slots_) slot.offerSticker(roster_);
    });
    handlers.add("CanvasManager.albumBack", [this] { setAlbumOpen(false); });
    handlers.add("CanvasManager.stickersClicked", [this] { setListOpen(true); });
    handlers.add("CanvasManager.stickersBack", [this] { setListOpen(false); });
    for (const AlbumSlot& slot : slots_) {
        handlers.add(qualified(slot.page().slotComponent, slot.page().pageSwitch), [this, &slot] { turnTo(slot); });
    }
}

void Album::updateSlots() {
    for (AlbumSlot& slot : slots_) slot.update();
}

void Album::setAlbumOpen(bool open) {
    canvasAlbum_.setEnabled(open);
    effects_.setVisible(open);
}

void Album::setListOpen(bool open) {
    canvasStickers_.setEnabled(open);
    effects_.setVisible(!open);
}

void Album::raiseOpenSticker() {
    for (AlbumSlot& slot : slots_) slot.raiseStickerIfOpen();
}

void Album::turnTo(const AlbumSlot& chosen) {
    setListOpen(false);
    nieWybrano_.hide();
    effects_.rearmSound();
    for (AlbumSlot& slot : slots_) slot.setOpen(&slot == &chosen, roster_);
}

}  // namespace tapmoor
