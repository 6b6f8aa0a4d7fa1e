#include "engine/draw/bitmap_cache.h"

namespace tapmoor {

std::size_t BitmapCache::cost(const Entries::value_type& entry) {
    return sizeof(entry) + entry.first.size() + entry.second.bitmap.bytes();
}

void BitmapCache::put(const std::string& key, Bitmap bitmap) {
    const auto [entry, isNew] = entries_.try_emplace(key, Entry{std::move(bitmap)});
    if (!isNew) return;
    entry->second.lastUsed = frame_;
    bytes_ += cost(*entry);
    turnover_ += cost(*entry);
}

std::optional<Bitmap> BitmapCache::take(const std::string& key) {
    const auto found = entries_.find(key);
    // What was handed out stays valid until the frame ends.
    if (found == entries_.end() || found->second.lentIn == frame_) return std::nullopt;
    bytes_ -= cost(*found);
    Bitmap bitmap = std::move(found->second.bitmap);
    entries_.erase(found);
    return bitmap;
}

void BitmapCache::endFrame(std::size_t budget) {
    if (bytes_ > budget) {
        std::vector<Entries::iterator> byAge;
        for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) byAge.push_back(entry);
        std::ranges::sort(byAge, {}, [](auto entry) { return entry->second.lastUsed; });
        // Going well under the budget spares sorting again in the next frame.
        const std::size_t goal = budget / 8 * 7;
        for (const auto entry : byAge) {
            if (bytes_ <= goal || entry->second.lastUsed == frame_) break;
            bytes_ -= cost(*entry);
            turnover_ += cost(*entry);
            entries_.erase(entry);
        }
    }
    ++frame_;
}

}  // namespace tapmoor
