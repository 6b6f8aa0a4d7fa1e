// A real HTTP server for tests: it records what it is asked, and can replace its replies or hold them back.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "services/web_server.h"

namespace tapmoor {

/// A `match` is any piece of a request's line, such as "PUT /db/Poland.json" or "/pipe/".
class LoopbackServer {
public:
    /// Without a handler, whatever has no canned reply gets a 404.
    explicit LoopbackServer(WebServer::Handler handler = {});
    ~LoopbackServer();

    /// Such as "http://127.0.0.1:8080".
    const std::string& origin() const { return server_.origin(); }

    /// Gives this reply in place of the handler's, until answerNormally().
    void answer(const std::string& match, HttpReply reply);
    void answerNormally(const std::string& match);
    /// The requests are handled as they arrive, but their replies wait for release().
    void hold(const std::string& match);
    void release(const std::string& match);

    /// The requests handled so far, in order.
    std::vector<HttpRequest> requests(std::string_view match = "") const;
    /// Waits until that many have been handled; false if they never come.
    bool awaitRequests(std::string_view match, std::size_t count) const;

private:
    HttpReply handle(const HttpRequest& request);

    WebServer::Handler handler_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, HttpReply> canned_;
    std::set<std::string> held_;
    std::vector<HttpRequest> requests_;
    WebServer server_;
};

}  // namespace tapmoor
