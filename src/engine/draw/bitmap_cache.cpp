#include "engine/draw/bitmap_cache.h"

namespace tapmoor {
namespace {

/// A bitmap that comes back within this many frames of going recurs, and one that recurs is kept for as long
/// unused, within an allowance of this share of the budget, even where what a screen shows fills the budget by itself.
constexpr std::uint64_t kRecurringFrames = 200;
constexpr std::size_t kRecurringShare = 3;
/// What went is remembered for no more than this many keys.
constexpr std::size_t kMostGone = 256;

}  // namespace

std::size_t BitmapCache::cost(const Entries::value_type& entry) {
    return sizeof(entry) + entry.first.size() + entry.second.bitmap.bytes();
}

void BitmapCache::added(Entries::value_type& entry) {
    if (const auto gone = gone_.find(entry.first); gone != gone_.end()) {
        entry.second.recurs = frame_ - gone->second <= kRecurringFrames;
        gone_.erase(gone);
    }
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
    dropped_.push_back(&entry);
    if (lastLent_ == &entry) lastLent_ = nullptr;
    bytes_ -= cost(entry);
    byAge_.erase(entry.second.age);
    entries_.erase(entries_.find(entry.first));
}

std::size_t BitmapCache::bytesInUse() const {
    std::size_t used = 0;
    // Those used in this frame are all at the front.
    for (const Entries::value_type* entry : byAge_) {
        if (entry->second.lastUsed != frame_) break;
        used += cost(*entry);
    }
    return used;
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

BitmapCache::Kept BitmapCache::find(const std::string& key) {
    const auto found = entries_.find(key);
    return found == entries_.end() ? nullptr : &*found;
}

bool BitmapCache::use(const std::string& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return false;
    usedNow(*found);
    return true;
}

bool BitmapCache::expected(const Entry& entry) const {
    return entry.recurs && frame_ - entry.lastUsed <= kRecurringFrames;
}

std::size_t BitmapCache::spare(std::size_t allowance) {
    std::size_t spared = 0;
    for (Entries::value_type* entry : byAge_) {
        Entry& kept = entry->second;
        if (kept.lastUsed == frame_) continue;
        kept.spared = expected(kept) && spared + cost(*entry) <= allowance;
        if (kept.spared) spared += cost(*entry);
    }
    return spared;
}

template <class Over>
void BitmapCache::dropUnused(Over&& over, bool sparing) {
    // Those used in this frame have all been moved to the front, so the back holds the longest unused.
    for (auto age = byAge_.end(); age != byAge_.begin() && over();) {
        Entries::value_type& entry = **--age;
        if (entry.second.lastUsed == frame_) break;
        if (sparing && entry.second.spared) continue;
        if (gone_.size() >= kMostGone) {
            std::erase_if(gone_, [&](const auto& went) { return frame_ - went.second > kRecurringFrames; });
        }
        if (gone_.size() < kMostGone) gone_.insert_or_assign(entry.first, frame_);
        turnover_ += cost(entry);
        age = std::next(age);
        erase(entry);
    }
}

void BitmapCache::makeRoom(std::size_t coming, std::size_t budget) {
    // A few texts or flashes more, such as a blow's, leave what recurs; a new screen's drawings need its room too.
    const std::size_t allowance = budget / kRecurringShare;
    const bool sparing = coming <= allowance;
    const std::size_t spared = sparing ? spare(allowance) : 0;
    dropUnused([&] { return bytes_ + coming > budget + spared; }, sparing);
}

void BitmapCache::endFrame(std::size_t budget) {
    if (bytes_ > budget) {
        const std::size_t spared = spare(budget / kRecurringShare);
        // Going well under the budget spares dropping again in the next frame.
        dropUnused([&] { return bytes_ > budget / 8 * 7 + spared; }, true);
    }
    ++frame_;
}

}  // namespace tapmoor
