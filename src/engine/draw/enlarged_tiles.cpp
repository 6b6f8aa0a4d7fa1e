#include "engine/draw/enlarged_tiles.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "platform/compat.h"

namespace tapmoor {

bool EnlargedTiles::suits(const Bitmap& bitmap, const Transform& place) {
    // Within a few million pixels, a quarter pixel less a whole number of them is as exact as the quarter.
    constexpr float kFarthest = 1 << 20;
    const Vec2 quarters = place.origin * 4.0F;
    return bitmap.bytes() > 0 && place.xAxis == Vec2(2, 0) && place.yAxis == Vec2(0, 2) &&
           glm::all(glm::equal(quarters, glm::floor(quarters))) &&
           glm::all(glm::lessThan(glm::abs(place.origin), Vec2(kFarthest)));
}

std::size_t EnlargedTiles::Hash::operator()(const Key& key) const {
    std::uint64_t hash = key.serial * 0x9E3779B97F4A7C15ULL;
    for (const std::uint32_t word :
         {compat::bit_cast<std::uint32_t>(key.origin.x), compat::bit_cast<std::uint32_t>(key.origin.y),
          static_cast<std::uint32_t>(key.tile.x), static_cast<std::uint32_t>(key.tile.y)}) {
        hash = (hash ^ word) * 0x100000001B3ULL;
    }
    return static_cast<std::size_t>(hash ^ hash >> 29U);
}

void EnlargedTiles::draw(Painter& painter, const Bitmap& bitmap, const Transform& place, Color tint, const Rect& clip,
                         const Hidden& hidden) {
    // In whole pixels, as laying it takes both: any pixel that its bounds reach into may change.
    const Rect bounds = place.boundsOf(bitmap.rect());
    const Rect reach = Rect{glm::round(clip.min), glm::round(clip.max)}
                           .within({Vec2(0), Vec2(painter.size())})
                           .within({glm::floor(bounds.min), glm::ceil(bounds.max)});
    if (reach.empty()) return;
    const Pixels first = Pixels(glm::floor(reach.min)) / kSide;
    const Pixels last = (Pixels(glm::ceil(reach.max)) + kSide - 1) / kSide;
    for (int y = first.y; y < last.y; ++y) {
        for (int x = first.x; x < last.x; ++x) {
            const Pixels corner = Pixels(x, y) * kSide;
            const Rect square{Vec2(corner), Vec2(corner + kSide)};
            const Key key{bitmap.serial(), place.origin, {x, y}};
            auto found = tiles_.find(key);
            if (found == tiles_.end()) {
                // Beyond the room, it is laid as it is: squares made and dropped in every frame would cost more.
                if (bytes() + kBytes > room_) {
                    painter.drawAround(bitmap, place, tint, square.within(reach), hidden);
                    continue;
                }
                found = tiles_.try_emplace(key).first;
                // Resampled over nothing, untinted: laid with the tint, each pixel comes out as the picture's
                // sample tinted and laid there does.
                found->second.pixels = Bitmap(Pixels(kSide));
                found->second.pixels.draw(bitmap, Transform::shift(-Vec2(corner)) * place, kWhite,
                                          {Vec2(0), Vec2(static_cast<float>(kSide))});
            }
            Tile& tile = found->second;
            tile.lastUsed = frame_;
            painter.drawAround(tile.pixels, Transform::shift(Vec2(corner)), tint, square.within(reach), hidden);
        }
    }
}

void EnlargedTiles::endFrame(std::size_t room) {
    ++frame_;
    room_ = room;
    std::erase_if(tiles_, [&](const auto& entry) { return frame_ - entry.second.lastUsed > kUnusedFrames; });
    if (bytes() <= room) return;
    // Then the longest unused, until they fit.
    std::vector<std::uint64_t> ages;
    ages.reserve(tiles_.size());
    for (const auto& [key, tile] : tiles_) ages.push_back(tile.lastUsed);
    const std::size_t kept = room / kBytes;
    if (kept == 0) {
        tiles_.clear();
        return;
    }
    const auto newest = ages.begin() + static_cast<std::ptrdiff_t>(ages.size() - kept);
    std::nth_element(ages.begin(), newest, ages.end());
    const std::uint64_t oldestKept = *newest;
    std::erase_if(tiles_, [&](const auto& entry) { return entry.second.lastUsed < oldestKept; });
    // Those as old as the oldest kept, beyond the room.
    for (auto entry = tiles_.begin(); entry != tiles_.end() && bytes() > room;) {
        entry = entry->second.lastUsed == oldestKept ? tiles_.erase(entry) : std::next(entry);
    }
}

}  // namespace tapmoor
