// Keeps what has been rasterised, within a budget; what has gone unused the longest is dropped first, and what came
// back soon after it went is kept a while.
#pragma once

#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/draw/bitmap.h"

namespace tapmoor {

class BitmapCache {
    struct Entry;
    using Entries = std::unordered_map<std::string, Entry>;

public:
    /// One bitmap kept, as it was found: valid until it is dropped, which `dropped` tells.
    using Kept = Entries::value_type*;

    /// The key made of those values. It is valid until the next one is made.
    template <class... Values>
    const std::string& key(const Values&... values) {
        key_.clear();
        (append(values), ...);
        return key_;
    }

    bool has(const std::string& key) const { return entries_.contains(key); }
    /// Whether one of that key is kept; if so it counts as in use in this frame, and stays until the frame ends.
    bool use(const std::string& key);
    /// The one of that key, or null; found, it is not yet in use.
    Kept find(const std::string& key);
    void use(Kept kept) { usedNow(*kept); }
    /// As `get` gives a bitmap that is kept.
    const Bitmap& lend(Kept kept) {
        usedNow(*kept);
        kept->second.lentIn = frame_;
        lastLent_ = kept;
        return kept->second.bitmap;
    }
    /// The last one that `get` or `lend` gave.
    Kept lastLent() const { return lastLent_; }
    /// What has been dropped since the caller last cleared this, for those who keep `Kept`s.
    std::vector<Kept>& dropped() { return dropped_; }

    /// The bitmap of that key, made on a miss. It stays valid until the frame ends.
    template <class Make>
    const Bitmap& get(const std::string& key, Make&& make) {
        auto found = entries_.find(key);
        if (found == entries_.end()) {
            std::string kept = key;  // making one bitmap may ask for others
            found = entries_.emplace(std::move(kept), Entry{make()}).first;
            added(*found);
        } else {
            usedNow(*found);
        }
        found->second.lentIn = frame_;
        lastLent_ = &*found;
        return found->second.bitmap;
    }

    /// Keeps a bitmap made beforehand, unless one of that key is kept already.
    void put(const std::string& key, Bitmap bitmap);
    /// Takes the bitmap of that key out of the cache, if it is there and not handed out in this frame.
    std::optional<Bitmap> take(const std::string& key);

    /// Before `coming` more bytes are made, drops what has gone unused in this frame so far, the longest unused first,
    /// until all that is kept and all that is coming fit the budget: the last screen's bitmaps need not outlive the
    /// making of the next one's. What the frame uses stays, whatever it takes.
    void makeRoom(std::size_t coming, std::size_t budget);
    /// Drops what the frame has not used, the longest unused first, until what is kept fits the budget; but what
    /// recurs, within an allowance.
    void endFrame(std::size_t budget);
    /// The bytes of the bitmaps made and dropped since the last call.
    std::size_t takeTurnover() { return std::exchange(turnover_, 0); }
    /// What the bitmaps kept take.
    std::size_t bytes() const { return bytes_; }
    /// What those used in this frame so far take.
    std::size_t bytesInUse() const;

private:
    /// From the one used last to the one unused the longest. Elements of the map stay where they are as it grows.
    using ByAge = std::list<Entries::value_type*>;
    struct Entry {
        Bitmap bitmap;
        std::uint64_t lastUsed = 0;
        std::uint64_t lentIn = kNeverLent;
        ByAge::iterator age{};
        /// It was made again soon after it went, as the flash of a blow that lands each second is.
        bool recurs = false;
        /// Unused in this frame, but kept since it recurs.
        bool spared = false;
    };
    static constexpr std::uint64_t kNeverLent = ~std::uint64_t{0};

    static std::size_t cost(const Entries::value_type& entry);
    /// A new entry, which counts as in use in this frame.
    void added(Entries::value_type& entry);
    /// Counts the entry as in use in this frame.
    void usedNow(Entries::value_type& entry);
    void erase(Entries::value_type& entry);
    /// It recurs, and was used recently enough to be wanted again soon.
    bool expected(const Entry& entry) const;
    /// Marks what recurs and fits the allowance, the last used first, as spared; gives what those take.
    std::size_t spare(std::size_t allowance);
    /// Drops what has not been used in this frame, the longest unused first, while `over` holds, passing over what
    /// is spared if `sparing`.
    template <class Over>
    void dropUnused(Over&& over, bool sparing = false);

    template <class Value>
    void append(const Value& value) {
        if constexpr (std::is_convertible_v<Value, std::string_view>) {
            key_ += std::string_view(value);
        } else {
            // NOLINTNEXTLINE(bugprone-sizeof-expression): an asset is known by its address
            key_.append(reinterpret_cast<const char*>(&value), sizeof(Value));
        }
    }

    Entries entries_;
    ByAge byAge_;
    /// What went unspared, by key, with the frame in which it went.
    std::unordered_map<std::string, std::uint64_t> gone_;
    std::string key_;
    Kept lastLent_ = nullptr;
    std::vector<Kept> dropped_;
    std::size_t bytes_ = 0;
    std::size_t turnover_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace tapmoor
