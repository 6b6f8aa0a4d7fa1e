#include "platform/web.h"

#include <fmt/core.h>

namespace tapmoor {
namespace {

bool travelsUnchanged(char byte) {
    constexpr std::string_view kMarks = "()*-._~";
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           kMarks.find(byte) != std::string_view::npos;
}

}  // namespace

// The leaderboard service fixes these rules, which are not quite those of any standard encoder.
std::string escapePathSegment(std::string_view text) {
    std::string escaped;
    for (const char byte : text) {
        if (travelsUnchanged(byte)) {
            escaped += byte;
        } else if (byte == ' ') {
            escaped += '+';
        } else {
            escaped += fmt::format("%{:02x}", static_cast<unsigned char>(byte));
        }
    }
    return escaped;
}

}  // namespace tapmoor
