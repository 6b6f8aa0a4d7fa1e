// The wall clock, and the form in which an instant is stored.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace tapmoor {

/// A UTC instant, so that a change of time zone or summer time is not time away.
using Instant = std::chrono::sys_time<std::chrono::microseconds>;

class Clock {
public:
    virtual ~Clock() = default;
    virtual Instant now() const = 0;
};

std::int64_t toBinary(Instant instant);
/// Nothing for a number that is no date of the years 1 to 9999; two instants can thus always be subtracted.
std::optional<Instant> fromBinary(std::int64_t binary);

}  // namespace tapmoor
