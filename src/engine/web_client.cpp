#include "engine/web_client.h"

#include <algorithm>

#include "platform/compat.h"
#include "platform/log.h"

namespace tapmoor {

void WebClient::get(const std::string& url, ReplyHandler done) {
    send(url, std::nullopt, std::move(done));
}

void WebClient::getImage(const std::string& url, ReplyHandler done) {
    if (!decoder_) decoder_.emplace(decoding_);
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
    waiting_.push_back({id, std::move(done)});
    transfers_->start(id, url, std::move(json));
    return id;
}

void WebClient::poll() {
    if (waiting_.empty() || polling_) return;
    polling_ = true;
    transfers_->takeResults(results_);
    for (Transfers::Result& result : results_) {
        const auto picture = pictures_.find(result.id);
        if (picture != pictures_.end() && result.reply.ok()) {
            decoder_->decode(result.id, result.reply.body);
            picture->second = std::move(result.reply);
        } else {
            deliver(result.id, result.reply);
        }
    }
    results_.clear();
    if (decoder_) {
        for (PictureDecoder::Decoded& decoded : decoder_->takeDecoded()) {
            WebReply reply = std::move(pictures_.at(decoded.id).value());
            reply.texture = std::move(decoded.texture);
            if (!reply.texture) reply.error = "the reply is no picture, or too large a one";
            deliver(decoded.id, reply);
        }
    }
    polling_ = false;
}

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
    const auto decoding =
        compat::ranges::count_if(pictures_, [](const auto& picture) { return picture.second.has_value(); });
    if (waiting_.size() > static_cast<std::size_t>(decoding)) {
        transfers_->waitForResult(atMost);
    } else if (decoding > 0) {
        decoder_->waitForOne(atMost);
    }
}

}  // namespace tapmoor
