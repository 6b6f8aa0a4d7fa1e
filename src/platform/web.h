// Web requests. None blocks a frame; each reply arrives between frames, on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/assets.h"

namespace tapmoor {

struct WebReply {
    /// The HTTP status; 0 after a network error.
    int status = 0;
    /// Why it failed (network, a status of 400 or more, a body too large or undecodable). It never holds the address.
    std::string error;
    std::string body;
    /// The decoded picture of a good reply to getImage().
    std::shared_ptr<const Texture> texture;

    bool ok() const { return error.empty(); }
};

/// A handler may be empty. It is never called from within the call that sends the request.
class Web {
public:
    using ReplyHandler = std::function<void(const WebReply&)>;

    virtual ~Web() = default;
    virtual void get(const std::string& url, ReplyHandler done) = 0;
    virtual void getImage(const std::string& url, ReplyHandler done) = 0;
    virtual void putJson(const std::string& url, std::string json, ReplyHandler done) = 0;
};

/// Makes any text safe as one segment of an address's path.
std::string escapePathSegment(std::string_view text);
/// "." and "..", which name another place on a service even when escaped.
constexpr bool isDotSegment(std::string_view text) {
    return text == "." || text == "..";
}

}  // namespace tapmoor
