#include "engine/draw/stroke_diff.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/compat.h"

namespace tapmoor {
namespace {

template <class Value>
void mixInto(std::uint64_t& hash, const Value& value) {
    static_assert(sizeof(Value) % sizeof(std::uint32_t) == 0);
    std::array<std::uint32_t, sizeof(Value) / sizeof(std::uint32_t)> words{};
    std::memcpy(words.data(), &value, sizeof(Value));
    for (const std::uint32_t word : words) hash = (hash ^ word) * 0x100000001B3ULL;
}

/// Alike for strokes that draw alike.
std::uint64_t hashOf(const Stroke& stroke) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    mixInto(hash, stroke.serial);
    mixInto(hash, stroke.place);
    mixInto(hash, stroke.tint);
    mixInto(hash, stroke.clip);
    return hash;
}

}  // namespace

bool Stroke::operator==(const Stroke& other) const {
    return serial == other.serial && place.xAxis == other.place.xAxis && place.yAxis == other.place.yAxis &&
           place.origin == other.place.origin && tint == other.tint && clip.min == other.clip.min &&
           clip.max == other.clip.max;
}

bool StrokeDiff::compare(std::span<const Stroke> now, std::span<const Stroke> was) {
    // The last list's strokes are counted after this one's.
    const auto last = static_cast<std::uint32_t>(now.size());
    const auto strokeAt = [&](std::uint32_t index) -> const Stroke& {
        return index < last ? now[index] : was[index - last];
    };
    matched_.assign(last + was.size(), false);
    partners_.assign(was.size(), 0);
    appeared_.clear();
    gone_.clear();
    // Most strokes stay as they were, in the same place in the list: those that begin and end both lists alike
    // pair off at once, and only those between them are looked for.
    const auto shorter = static_cast<std::uint32_t>(std::min(now.size(), was.size()));
    std::uint32_t first = 0;
    while (first < shorter && now[first] == was[first]) ++first;
    std::uint32_t fromEnd = 0;
    while (fromEnd < shorter - first && now[last - 1 - fromEnd] == was[was.size() - 1 - fromEnd]) ++fromEnd;
    const auto pair = [&](std::uint32_t index, std::uint32_t wasIndex) {
        matched_[index] = matched_[last + wasIndex] = true;
        partners_[wasIndex] = index;
    };
    for (std::uint32_t index = 0; index < first; ++index) pair(index, index);
    for (std::uint32_t index = 1; index <= fromEnd; ++index) {
        pair(last - index, static_cast<std::uint32_t>(was.size()) - index);
    }
    byLook_.clear();
    for (std::uint32_t index = first; index < last - fromEnd; ++index) byLook_.emplace_back(hashOf(now[index]), index);
    for (std::uint32_t index = first; index < was.size() - fromEnd; ++index) {
        byLook_.emplace_back(hashOf(was[index]), last + index);
    }
    compat::ranges::sort(byLook_);

    // Alike strokes pair off in their order; what is left over has appeared or gone.
    for (std::size_t group = 0; group < byLook_.size();) {
        std::size_t end = group;
        while (end < byLook_.size() && byLook_[end].first == byLook_[group].first) ++end;
        for (std::size_t older = group; older < end; ++older) {
            const std::uint32_t wasIndex = byLook_[older].second;
            if (wasIndex < last) continue;
            for (std::size_t newer = group; newer < end && byLook_[newer].second < last; ++newer) {
                const std::uint32_t index = byLook_[newer].second;
                if (matched_[index] || !(strokeAt(index) == strokeAt(wasIndex))) continue;
                pair(index, wasIndex - last);
                break;
            }
        }
        group = end;
    }

    // Strokes that stayed but were laid in another order change everything they cover.
    std::uint32_t lastPartner = 0;
    for (std::uint32_t wasIndex = 0; wasIndex < was.size(); ++wasIndex) {
        if (!matched_[last + wasIndex]) continue;
        if (partners_[wasIndex] < lastPartner) return false;
        lastPartner = partners_[wasIndex];
    }
    for (std::uint32_t index = 0; index < matched_.size(); ++index) {
        if (matched_[index]) continue;
        if (index < last) {
            appeared_.push_back(index);
        } else {
            gone_.push_back(index - last);
        }
    }
    return true;
}

}  // namespace tapmoor
