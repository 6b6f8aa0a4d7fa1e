/*
 * An instant is stored as its count of microseconds since the Unix epoch, and a count read back is
 * checked against the range of dates first.
 */
#include "platform/clock.h"

namespace tapmoor {
namespace {

constexpr Instant kFirstInstant = std::chrono::sys_days(std::chrono::year(1) / 1 / 1);
constexpr Instant kEndOfDates = std::chrono::sys_days(std::chrono::year(10000) / 1 / 1);

}  // namespace

std::int64_t toBinary(Instant instant) {
    return instant.time_since_epoch().count();
}

std::optional<Instant> fromBinary(std::int64_t binary) {
    const Instant instant{Instant::duration(binary)};
    // The end is exclusive: the last microsecond of 9999 passes, the first of 10000 does not.
    if (instant < kFirstInstant || instant >= kEndOfDates) return std::nullopt;
    return instant;
}

}  // namespace tapmoor
