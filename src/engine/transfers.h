// HTTP transfers on a thread of their own, so that no name lookup, TLS handshake or slow server touches a frame.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web.h"

namespace tapmoor {

class Transfers {
public:
    struct Request {
        std::uint64_t id = 0;
        std::string url;
        /// With this the request is a PUT, otherwise a GET.
        std::optional<std::string> json;
    };
    struct Result {
        std::uint64_t id = 0;
        WebReply reply;
    };

    explicit Transfers(std::chrono::milliseconds timeout);
    /// Drops whatever is under way.
    ~Transfers();

    /// With a body the request is a PUT, otherwise a GET. Requests are queued in slots that keep their room, so that
    /// a steady round of requests allocates nothing on the caller's thread.
    void start(std::uint64_t id, std::string_view url, std::optional<std::string> json = std::nullopt);
    /// Puts into `into`, in place of what it held, the transfers that have ended since the last call, in the order in
    /// which they ended. Handing the same list back each time lets its room be used again.
    void takeResults(std::vector<Result>& into);
    void waitForResult(std::chrono::milliseconds atMost);

private:
    class Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace tapmoor
