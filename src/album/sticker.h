// A sticker that the player drags, and its entry in the sticker list.
#pragma once

#include "album/pages.h"
#include "platform/references.h"

namespace tapmoor {

class Sticker : public DragHandler {
public:
    Sticker(const AlbumPage& page, const References& scene);
    Sticker(const Sticker&) = delete;
    Sticker& operator=(const Sticker&) = delete;

    void setShown(bool shown) { image_.setEnabled(shown); }
    /// Lies still among the others or, on its own page, asks to be picked up.
    void wait();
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

private:
    const AlbumPage& page_;
    SceneObject& object_;
    Image& image_;
    Animator& motion_;
    const Image& outline_;
    Image& entry_;
    const Sprite& yellowEntry_;
    Label& entryText_;
};

}  // namespace tapmoor
