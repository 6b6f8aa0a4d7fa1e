// A sticker that the player drags, and its entry in the sticker list.
#pragma once

#include <functional>

#include "album/pages.h"
#include "platform/references.h"

namespace tapmoor {

class Sticker : public DragHandler, public DropTarget {
public:
    /// `onHome` is called each time it has gone back to the tray.
    Sticker(const AlbumPage& page, const References& scene, std::function<void()> onHome);
    Sticker(const Sticker&) = delete;
    Sticker& operator=(const Sticker&) = delete;

    void setShown(bool shown) { sticker1_.setEnabled(shown); }
    /// Lies still among the others or, on its own page, asks to be picked up.
    void wait();
    /// The homes overlap, and two of them are the same, so the open page's sticker must lie on top.
    void raiseIfWanted();
    /// It lies on its own outline, and that is the open page.
    bool inPlace() const;
    /// From now on touches pass through it.
    void stick();
    /// Keeps it on its outline, at its full size.
    void hold();
    void showEntry(bool placed);

    void dragBegan() override;
    void dragMoved(Vec2 delta) override;
    void dragEnded() override;
    void dropped(SceneObject& dragged) override;

private:
    const AlbumPage& page_;
    std::function<void()> onHome_;
    SceneObject& object_;
    Image& sticker1_;
    Animator& motion_;
    const Image& stickerImage1_;
    Image& selectSticker1_;
    const Sprite& yellowsticker1_;
    Label& textSticker1_;
};

}  // namespace tapmoor
