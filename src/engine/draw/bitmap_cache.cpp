#include "engine/draw/bitmap_cache.h"

#include <algorithm>
#include <vector>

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

bool BitmapCache::use(const std::string& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return false;
    found->second.lastUsed = frame_;
    return true;
}

template <class Over>
void BitmapCache::dropUnused(Over&& over) {
    std::vector<Entries::iterator> byAge;
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        if (entry->second.lastUsed != frame_ && entry->second.lentIn != frame_) byAge.push_back(entry);
    }
    std::ranges::sort(byAge, {}, [](auto entry) { return entry->second.lastUsed; });
    for (const auto entry : byAge) {
        if (!over()) break;
        bytes_ -= cost(*entry);
        turnover_ += cost(*entry);
        entries_.erase(entry);
    }
}

void BitmapCache::makeRoom(std::size_t coming, std::size_t budget) {
    std::size_t unused = 0;
    for (const auto& entry : entries_) {
        if (entry.second.lastUsed != frame_ && entry.second.lentIn != frame_) unused += cost(entry);
    }
    if (unused + coming <= budget) return;
    const std::size_t used = bytes_ - unused;
    dropUnused([&] { return bytes_ - used + coming > budget; });
}

void BitmapCache::endFrame(std::size_t budget) {
    // Going well under the budget spares sorting again in the next frame.
    const std::size_t goal = budget / 8 * 7;
    if (bytes_ > budget) dropUnused([&] { return bytes_ > goal; });
    ++frame_;
}

}  // namespace tapmoor
