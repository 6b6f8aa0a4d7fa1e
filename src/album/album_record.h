// What is saved of the album.
#pragma once

#include <array>

namespace tapmoor {

struct AlbumRecord {
    /// 1 once the slot holds its sticker; slot 1 is at index 0.
    std::array<int, 8> checkSticker{};
};

}  // namespace tapmoor
