/*
 * Answers real HTTP requests on the server's threads while a test on its own thread sets replies,
 * holds them back and reads what has come in. Both sides share the maps and the request list under
 * one mutex, and one condition variable announces both new requests and released holds. A request
 * gets its reply chosen, is recorded, and only then waits for its hold to end.
 */
#include "support/loopback_server.h"

#include <algorithm>
#include <iterator>

namespace tapmoor {
namespace {

constexpr std::chrono::seconds kPatience{30};

// The piece is sought in the method, a space and the target, so "PUT /db" fits "PUT
// /db/Poland.json", and an empty piece fits every request.
bool matches(const HttpRequest& request, std::string_view match) {
    return (request.method + ' ' + request.target).find(match) != std::string::npos;
}

}  // namespace

LoopbackServer::LoopbackServer(WebServer::Handler handler)
    : handler_(std::move(handler)), server_([this](const HttpRequest& request) { return handle(request); }) {}

// Replies still held would keep their threads waiting, so all holds are dropped first. `server_`
// is declared last and so is destroyed first, while the mutex and the maps that handle() uses
// still exist.
LoopbackServer::~LoopbackServer() {
    const std::lock_guard lock(mutex_);
    held_.clear();
    changed_.notify_all();
}

void LoopbackServer::answer(const std::string& match, HttpReply reply) {
    const std::lock_guard lock(mutex_);
    canned_[match] = std::move(reply);
}

void LoopbackServer::answerNormally(const std::string& match) {
    const std::lock_guard lock(mutex_);
    canned_.erase(match);
}

void LoopbackServer::hold(const std::string& match) {
    const std::lock_guard lock(mutex_);
    held_.insert(match);
}

void LoopbackServer::release(const std::string& match) {
    const std::lock_guard lock(mutex_);
    held_.erase(match);
    changed_.notify_all();
}

std::vector<HttpRequest> LoopbackServer::requests(std::string_view match) const {
    const std::lock_guard lock(mutex_);
    std::vector<HttpRequest> found;
    std::ranges::copy_if(requests_, std::back_inserter(found), [&](const auto& each) { return matches(each, match); });
    return found;
}

bool LoopbackServer::awaitRequests(std::string_view match, std::size_t count) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kPatience, [&] {
        const auto seen = std::ranges::count_if(requests_, [&](const auto& each) { return matches(each, match); });
        return static_cast<std::size_t>(seen) >= count;
    });
}

// The handler runs with the mutex locked, so it must not call back into this object. If several
// canned pieces match, the first in alphabetical order wins.
HttpReply LoopbackServer::handle(const HttpRequest& request) {
    std::unique_lock lock(mutex_);
    HttpReply reply{404, "not found"};
    const auto canned = std::ranges::find_if(canned_, [&](const auto& each) { return matches(request, each.first); });
    if (canned != canned_.end()) {
        reply = canned->second;
    } else if (handler_) {
        reply = handler_(request);
    }
    // Recorded before the wait, so that awaitRequests() can see a request whose reply is held. The
    // wait unlocks the mutex, which lets release() in.
    requests_.push_back(request);
    changed_.notify_all();
    changed_.wait(
        lock, [&] { return std::ranges::none_of(held_, [&](const auto& match) { return matches(request, match); }); });
    return reply;
}

}  // namespace tapmoor
