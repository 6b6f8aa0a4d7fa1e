// The game's web requests: sent in the background, and answered on the main thread when it polls.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <vector>

#include "engine/picture_decoder.h"
#include "engine/transfers.h"
#include "platform/web.h"

namespace tapmoor {

/// Requests that are pending when it is destroyed are dropped, and their handlers never called.
class WebClient : public Web {
public:
    static constexpr std::chrono::seconds kTimeout{10};

    WebClient() = default;
    explicit WebClient(std::chrono::milliseconds timeout, PictureDecoder::Where decoding = PictureDecoder::kWhereItCan)
        : timeout_(timeout), decoding_(decoding) {}

    void get(const std::string& url, ReplyHandler done) override;
    /// The picture must be a PNG. It is decoded away from the frame where the build has threads, and its reply comes
    /// in the first poll() after that.
    void getImage(const std::string& url, ReplyHandler done) override;
    void putJson(const std::string& url, std::string json, ReplyHandler done) override;

    /// Delivers the replies that have arrived. Called from a reply's handler, it does nothing.
    void poll();
    /// The requests whose replies have not been delivered.
    std::size_t pending() const { return waiting_.size(); }
    /// Blocks until poll() has a reply to deliver. It returns at once if nothing is pending.
    void wait(std::chrono::milliseconds atMost);
    std::uint64_t requestsSent() const { return requestsSent_; }

private:
    std::uint64_t send(const std::string& url, std::optional<std::string> json, ReplyHandler done);
    void deliver(std::uint64_t id, const WebReply& reply);

    std::chrono::milliseconds timeout_ = kTimeout;
    PictureDecoder::Where decoding_ = PictureDecoder::kWhereItCan;
    std::uint64_t requestsSent_ = 0;
    struct Waiting {
        std::uint64_t id = 0;
        ReplyHandler done;
    };
    /// In no order. A list that keeps its room, so that a steady round of requests allocates nothing here.
    std::vector<Waiting> waiting_;
    /// The replies of one poll, in room that the next poll uses again.
    std::vector<Transfers::Result> results_;
    bool polling_ = false;
    /// The requests for pictures still under way, then their replies while the picture is decoded.
    std::map<std::uint64_t, std::optional<WebReply>> pictures_;
    /// Made for the first request, and for the first picture, so that a game with no services pays nothing.
    std::optional<Transfers> transfers_;
    std::optional<PictureDecoder> decoder_;
};

}  // namespace tapmoor
