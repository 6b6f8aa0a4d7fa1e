// The album's eight pages: for each a fighter, its sticker and the slot that takes it.
#pragma once

#include "model/fighters.h"
#include "platform/geometry.h"

namespace tapmoor {

struct AlbumPage {
    Fighter fighter;
    std::string_view stickerComponent;
    std::string_view stickerObject;
    std::string_view slotComponent;
    std::string_view slotObject;
    /// The slot's handler that turns to this page.
    std::string_view pageSwitch;
    /// Where the sticker waits, in the world.
    Vec3 home;
    Vec2 placedSize;
};

// clang-format off
inline constexpr std::array kAlbumPages{
    AlbumPage{Fighter::Dunro,  "sticker",  "naklejka",  "stickerDrop",  "stickerImage2", "selectSticker1", {165.6F, 350.9F, 0}, {552.39F, 848.41F}},
    AlbumPage{Fighter::Marvix, "sticker2", "naklejka2", "stickerDrop2", "stickerImage3", "selectSticker2", {166.6F, 351.0F, 0}, {442, 836}},
    AlbumPage{Fighter::Quibi,  "sticker3", "naklejka3", "stickerDrop3", "stickerImage4", "selectSticker3", {167.6F, 350.9F, 0}, {596, 805}},
    AlbumPage{Fighter::Haggor, "sticker4", "naklejka4", "stickerDrop4", "stickerImage5", "selectSticker3", {168.6F, 351.0F, 0}, {511, 827}},
    AlbumPage{Fighter::Bokra,  "sticker5", "naklejka5", "stickerDrop5", "stickerImage6", "selectSticker3", {168.1F, 351.0F, 0}, {756, 890}},
    AlbumPage{Fighter::Yuva,   "sticker6", "naklejka6", "stickerDrop6", "stickerImage7", "selectSticker3", {167.1F, 351.0F, 0}, {494, 816}},
    AlbumPage{Fighter::Jexi,   "sticker7", "naklejka7", "stickerDrop7", "stickerImage8", "selectSticker3", {166.1F, 350.9F, 0}, {460, 822}},
    AlbumPage{Fighter::Wistra, "sticker8", "naklejka8", "stickerDrop8", "stickerImage9", "selectSticker3", {166.1F, 350.9F, 0}, {631, 782}},
};
// clang-format on

}  // namespace tapmoor
