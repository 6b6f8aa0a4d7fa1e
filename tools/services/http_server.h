// A small HTTP server, on the loopback address unless told otherwise, from its construction to its destruction.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace tapmoor {

struct HttpRequest {
    std::string method;
    /// As it was sent: nothing is unescaped yet.
    std::string target;
    std::string body;
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
};

/// Each connection carries one request and its reply. A connection that has not sent its whole request soon after it
/// opened is closed, so idle and half-sent ones cost others nothing but a file descriptor for that long.
class HttpServer {
public:
    /// Answers GET and PUT requests. It is called on several threads at once.
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    /// How long a connection has to send its request.
    static constexpr std::chrono::seconds kRequestTime{3};
    /// Beyond this many connections that are still sending, the oldest is closed.
    static constexpr std::size_t kMostWaiting = 512;

    /// Port 0 is any free one. Throws std::runtime_error if the port can't be had.
    explicit HttpServer(Handler handler, int port = 0, const std::string& host = "127.0.0.1");
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    /// Such as "http://127.0.0.1:8080".
    const std::string& origin() const { return origin_; }

private:
    class Connections;

    std::unique_ptr<Connections> connections_;
    std::string origin_;
};

}  // namespace tapmoor
