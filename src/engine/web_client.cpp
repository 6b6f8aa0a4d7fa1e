/*
 * Gives each request an id, and uses it to bring the reply back to the right handler. Sending
 * records the handler first, then either starts a transfer or, while the service is paused, notes
 * the id for a failure made here. Polling gathers both kinds, updates the pauses and runs the
 * handlers; a picture's reply takes a detour through the decoder and may be delivered in a later
 * poll.
 */
#include "engine/web_client.h"

#include <algorithm>

#include "engine/system.h"
#include "platform/compat.h"
#include "platform/log.h"

namespace tapmoor {
namespace {

Instant now(const Clock* clock) {
    static const SystemClock system;
    return (clock != nullptr ? *clock : system).now();
}

}  // namespace

Backoff::Service Backoff::serviceOf(std::string_view url) {
    const std::size_t scheme = url.find("://");
    // With https, "://" is found at 5, so the search starts at 8, where the host begins. An
    // address without a scheme counts whole.
    const std::string_view service =
        scheme == std::string_view::npos ? url : url.substr(0, url.find_first_of("/?#", scheme + 3));
    return std::hash<std::string_view>{}(service);
}

bool Backoff::mayAsk(Service service, Instant now) const {
    const auto found = failing_.find(service);
    return found == failing_.end() || now >= found->second.until || now < found->second.since;
}

void Backoff::replied(Service service, const WebReply& reply, Instant now) {
    if (!isFailure(reply)) {
        failing_.erase(service);
        return;
    }
    Failing& failing = failing_[service];
    constexpr int kMostDoublings = 6;
    // The first failure gives 1 s, the second 2 s, the sixth 32 s; the seventh would give 64 s and
    // is cut to 60. Capping the doublings keeps the shift in range however long the failures go
    // on.
    const auto pause = std::min<std::chrono::microseconds>(
        kFirstPause * (1 << std::min(failing.failures, kMostDoublings)), kLongestPause);
    ++failing.failures;
    failing.since = now;
    failing.until = now + pause;
}

void WebClient::get(const std::string& url, ReplyHandler done) {
    send(url, std::nullopt, std::move(done));
}

void WebClient::getImage(const std::string& url, ReplyHandler done) {
    if (!decoder_) decoder_.emplace(decoding_);
    // Adding the entry after sending is early enough, since replies are only looked at in `poll`.
    // The empty value means that no reply has come yet.
    pictures_.emplace(send(url, std::nullopt, std::move(done)), std::nullopt);
}

void WebClient::putJson(const std::string& url, std::string json, ReplyHandler done) {
    send(url, std::move(json), std::move(done));
}

std::uint64_t WebClient::send(const std::string& url, std::optional<std::string> json, ReplyHandler done) {
    if (!transfers_) {
        constexpr std::size_t kUsualPending = 16;
        transfers_.emplace(timeout_);
        waiting_.reserve(kUsualPending);
    }
    const std::uint64_t id = ++requestsSent_;
    const Backoff::Service service = Backoff::serviceOf(url);
    waiting_.push_back({id, std::move(done), service});
    if (backoff_.mayAsk(service, now(clock_))) {
        transfers_->start(id, url, std::move(json));
    } else {
        notSent_.push_back(id);
    }
    return id;
}

void WebClient::poll() {
    if (waiting_.empty() || polling_) return;
    polling_ = true;
    transfers_->takeResults(results_);
    const Instant time = now(clock_);
    // Every reply is counted before any handler runs, so a request sent from a handler already
    // meets the new pauses.
    for (const Transfers::Result& result : results_) {
        const auto waiting = compat::ranges::find(waiting_, result.id, &Waiting::id);
        if (waiting != waiting_.end()) backoff_.replied(waiting->service, result.reply, time);
    }
    // Added after the counting, or a pause would lengthen itself with each request it held back.
    for (const std::uint64_t id : notSent_) results_.push_back({id, {.error = std::string(kLeftAlone)}});
    notSent_.clear();
    for (Transfers::Result& result : results_) {
        const auto picture = pictures_.find(result.id);
        if (picture != pictures_.end() && result.reply.ok()) {
            // The decoder gets the body before the next line moves the reply away.
            decoder_->decode(result.id, result.reply.body);
            picture->second = std::move(result.reply);
        } else {
            deliver(result.id, result.reply);
        }
    }
    results_.clear();
    if (decoder_) {
        for (PictureDecoder::Decoded& decoded : decoder_->takeDecoded()) {
            // Moved out first, because `deliver` erases the map's entry while it still uses the
            // reply.
            WebReply reply = std::move(pictures_.at(decoded.id).value());
            reply.texture = std::move(decoded.texture);
            if (!reply.texture) reply.error = "the reply is no picture, or too large a one";
            deliver(decoded.id, reply);
        }
    }
    polling_ = false;
}

// The id must still be in `waiting_`: the search result is used unchecked.
void WebClient::deliver(std::uint64_t id, const WebReply& reply) {
    pictures_.erase(id);
    const auto waiting = compat::ranges::find(waiting_, id, &Waiting::id);
    const ReplyHandler done = std::move(waiting->done);
    // The handler may send requests of its own, so its slot is given up before it runs.
    if (waiting != waiting_.end() - 1) *waiting = std::move(waiting_.back());
    waiting_.pop_back();
    if (done) guarded("a web reply", [&] { done(reply); });
}

void WebClient::wait(std::chrono::milliseconds atMost) {
    if (!notSent_.empty()) return;
    const auto decoding =
        compat::ranges::count_if(pictures_, [](const auto& picture) { return picture.second.has_value(); });
    // Requests being decoded are also in `waiting_`. With 3 waiting and 2 decoding, one is still
    // in transfer and is waited for; with 2 and 2, only the decoder is left.
    if (waiting_.size() > static_cast<std::size_t>(decoding)) {
        transfers_->waitForResult(atMost);
    } else if (decoding > 0) {
        decoder_->waitForOne(atMost);
    }
}

}  // namespace tapmoor
