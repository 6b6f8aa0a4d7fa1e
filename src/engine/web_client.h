// The game's web requests: sent in the background, and answered on the main thread when it polls.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <vector>

#include "engine/picture_decoder.h"
#include "engine/transfers.h"
#include "platform/clock.h"
#include "platform/web.h"

namespace tapmoor {

/// When a service that failed is asked again. A service is the scheme, host and port of an address. After a failure it
/// is left alone for a second, and for twice as long after each further failure in a row, a minute at most; an answer
/// from it clears that. A failure is one in which the service could not answer: no connection, a time-out, a redirect
/// loop, a reply over the cap, or a status of 500 or more. A status below 500 is the service's own answer.
class Backoff {
public:
    /// A service, by a hash of its part of the address: a request keeps it without allocating.
    using Service = std::size_t;
    static constexpr std::chrono::seconds kFirstPause{1};
    static constexpr std::chrono::seconds kLongestPause{60};

    static Service serviceOf(std::string_view url);
    static bool isFailure(const WebReply& reply) { return reply.status == 0 || reply.status >= 500; }

    /// False while the service is left alone. A clock set back ends that.
    bool mayAsk(Service service, Instant now) const;
    /// Counts the reply of a request that was sent.
    void replied(Service service, const WebReply& reply, Instant now);

private:
    struct Failing {
        int failures = 0;
        Instant since;
        Instant until;
    };
    std::map<Service, Failing> failing_;
};

/// Requests that are pending when it is destroyed are dropped, and their handlers never called.
class WebClient : public Web {
public:
    static constexpr std::chrono::seconds kTimeout{10};

    /// A failing service is left alone by the clock, which is the system's without one.
    WebClient() = default;
    explicit WebClient(const Clock& clock) : clock_(&clock) {}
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

    /// A request to a service that is left alone after failing is not sent: it fails in the next poll, as one that
    /// finds no connection does.
    static constexpr std::string_view kLeftAlone = "the service failed a moment ago and is asked again later";

private:
    std::uint64_t send(const std::string& url, std::optional<std::string> json, ReplyHandler done);
    void deliver(std::uint64_t id, const WebReply& reply);

    std::chrono::milliseconds timeout_ = kTimeout;
    PictureDecoder::Where decoding_ = PictureDecoder::kWhereItCan;
    std::uint64_t requestsSent_ = 0;
    struct Waiting {
        std::uint64_t id = 0;
        ReplyHandler done;
        Backoff::Service service = 0;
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
    const Clock* clock_ = nullptr;
    Backoff backoff_;
    /// The requests that were not sent, which fail in the next poll.
    std::vector<std::uint64_t> notSent_;
};

}  // namespace tapmoor
