// Arithmetic for saved counters, which may hold any value that a file can.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tapmoor {

/// Adds (or, with a negative amount, takes away), stopping at the limits of an int.
constexpr void addTo(int& counter, int amount) {
    using Limits = std::numeric_limits<int>;
    counter = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{counter} + amount, Limits::min(), Limits::max()));
}

}  // namespace tapmoor
