// The local services' HTTP server, on the loopback address unless told otherwise, from its construction to its
// destruction. It answers only requests addressed to itself, and lets only the pages it is told of call it from a
// browser.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tapmoor {

struct HttpRequest {
    std::string method;
    /// As it was sent, with its query: nothing is unescaped yet.
    std::string target;
    std::string body;
    /// Sent by a page of an origin that may not call the services: it may read, but change nothing.
    bool fromOtherSite = false;
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
};

/// Each connection carries one request and its reply. A connection that has not sent its whole request soon after it
/// opened is closed, so idle and half-sent ones cost others nothing but a file descriptor for that long.
class WebServer {
public:
    /// Answers GET and PUT requests. It is called on several threads at once, and may take its time: it holds up no
    /// other connection.
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    /// How long a connection has to send its whole request.
    static constexpr std::chrono::seconds kRequestTime{3};
    static constexpr std::size_t kLargestHead = 8'192;
    static constexpr std::size_t kLargestBody = 16'384;

    struct Place {
        /// 0 is any free one.
        int port = 0;
        /// An IPv4 address; 0.0.0.0 is every network of this machine.
        std::string host = "127.0.0.1";
        /// Such as "http://127.0.0.1:8000": the pages that may call the services from a browser.
        std::vector<std::string> pageOrigins;
    };

    /// Throws std::runtime_error if the port can't be had or an origin is malformed.
    WebServer(Handler handler, const Place& place);
    /// Any free port on the loopback address, and no page may call it.
    explicit WebServer(Handler handler);
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    /// Such as "http://127.0.0.1:8080".
    const std::string& origin() const;

    class Connections;

private:
    std::unique_ptr<Connections> connections_;
};

/// Such as "http://127.0.0.1:8000", in lower case and without a final "/"; nothing if it is no origin of that form.
std::optional<std::string> normalOrigin(std::string_view text);

}  // namespace tapmoor
