#include "engine/draw/bitmap_cache.h"

namespace tapmoor {

std::size_t BitmapCache::cost(const Entries::value_type& entry) {
    return sizeof(entry) + entry.first.size() + entry.second.bitmap.bytes();
}

void BitmapCache::added(Entries::value_type& entry) {
    entry.second.lastUsed = frame_;
    entry.second.age = byAge_.insert(byAge_.begin(), &entry);
    bytes_ += cost(entry);
    turnover_ += cost(entry);
}

void BitmapCache::usedNow(Entries::value_type& entry) {
    if (entry.second.lastUsed == frame_) return;
    entry.second.lastUsed = frame_;
    byAge_.splice(byAge_.begin(), byAge_, entry.second.age);
}

void BitmapCache::erase(Entries::value_type& entry) {
    bytes_ -= cost(entry);
    byAge_.erase(entry.second.age);
    entries_.erase(entries_.find(entry.first));
}

void BitmapCache::put(const std::string& key, Bitmap bitmap) {
    const auto [entry, isNew] = entries_.try_emplace(key, Entry{std::move(bitmap)});
    if (isNew) added(*entry);
}

std::optional<Bitmap> BitmapCache::take(const std::string& key) {
    const auto found = entries_.find(key);
    // What was handed out stays valid until the frame ends.
    if (found == entries_.end() || found->second.lentIn == frame_) return std::nullopt;
    // What it costs is counted while it still holds the bitmap.
    bytes_ -= found->second.bitmap.bytes();
    Bitmap bitmap = std::move(found->second.bitmap);
    erase(*found);
    return bitmap;
}

bool BitmapCache::use(const std::string& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return false;
    usedNow(*found);
    return true;
}

template <class Over>
void BitmapCache::dropUnused(Over&& over) {
    // Those used in this frame have all been moved to the front, so the back holds the longest unused.
    while (!byAge_.empty() && byAge_.back()->second.lastUsed != frame_ && over()) {
        turnover_ += cost(*byAge_.back());
        erase(*byAge_.back());
    }
}

void BitmapCache::makeRoom(std::size_t coming, std::size_t budget) {
    dropUnused([&] { return bytes_ + coming > budget; });
}

void BitmapCache::endFrame(std::size_t budget) {
    // Going well under the budget spares dropping again in the next frame.
    if (bytes_ > budget) dropUnused([&] { return bytes_ > budget / 8 * 7; });
    ++frame_;
}

}  // namespace tapmoor
