// Keeps what has been rasterised, within a budget; what has gone unused the longest is dropped first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/draw/bitmap.h"

namespace tapmoor {

class BitmapCache {
public:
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

    /// The bitmap of that key, made on a miss. It stays valid until the frame ends.
    template <class Make>
    const Bitmap& get(const std::string& key, Make&& make) {
        auto found = entries_.find(key);
        if (found == entries_.end()) {
            std::string kept = key;  // making one bitmap may ask for others
            found = entries_.emplace(std::move(kept), Entry{make()}).first;
            bytes_ += cost(*found);
            turnover_ += cost(*found);
        }
        found->second.lastUsed = found->second.lentIn = frame_;
        return found->second.bitmap;
    }

    /// Keeps a bitmap made beforehand, unless one of that key is kept already.
    void put(const std::string& key, Bitmap bitmap);
    /// Takes the bitmap of that key out of the cache, if it is there and not handed out in this frame.
    std::optional<Bitmap> take(const std::string& key);

    /// Before `coming` more bytes are made, drops what has gone unused in this frame so far, the longest unused first,
    /// until what is unused and what is coming fit the budget: the last screen's bitmaps need not outlive the making
    /// of the next one's.
    void makeRoom(std::size_t coming, std::size_t budget);
    void endFrame(std::size_t budget);
    /// The bytes of the bitmaps made and dropped since the last call.
    std::size_t takeTurnover() { return std::exchange(turnover_, 0); }

private:
    struct Entry {
        Bitmap bitmap;
        std::uint64_t lastUsed = 0;
        std::uint64_t lentIn = kNeverLent;
    };
    using Entries = std::unordered_map<std::string, Entry>;
    static constexpr std::uint64_t kNeverLent = ~std::uint64_t{0};

    static std::size_t cost(const Entries::value_type& entry);
    /// Drops what has not been used in this frame, the longest unused first, while `over` holds.
    template <class Over>
    void dropUnused(Over&& over);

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
    std::string key_;
    std::size_t bytes_ = 0;
    std::size_t turnover_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace tapmoor
