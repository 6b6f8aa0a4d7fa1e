// HTTP transfers on a thread of their own, so that no name lookup, TLS handshake or slow server touches a frame.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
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

    void start(Request request);
    /// The transfers that have ended since the last call, in the order in which they ended.
    std::vector<Result> takeResults();
    void waitForResult(std::chrono::milliseconds atMost);

private:
    class Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace tapmoor
