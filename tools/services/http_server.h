// A small HTTP server that listens on the loopback address only, from its construction to its destruction.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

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

class HttpServer {
public:
    /// Answers GET and PUT requests. It is called on several threads at once.
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    /// Port 0 is any free one. Throws std::runtime_error if the port can't be had.
    explicit HttpServer(Handler handler, int port = 0);
    ~HttpServer();

    /// Such as "http://127.0.0.1:8080".
    const std::string& origin() const { return origin_; }

private:
    std::unique_ptr<httplib::Server> server_;
    std::string origin_;
    std::thread thread_;
};

}  // namespace tapmoor
