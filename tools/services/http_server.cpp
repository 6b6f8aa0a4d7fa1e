#include "services/http_server.h"

#include <fmt/core.h>
#include <httplib.h>

#include "platform/log.h"

namespace tapmoor {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr std::size_t kLargestBody = 16'384;
constexpr std::size_t kThreads = 16;

void respond(const HttpServer::Handler& handler, const httplib::Request& request, httplib::Response& response) {
    HttpReply reply{500, "the service failed"};
    try {
        reply = handler({request.method, request.target, request.body});
    } catch (const std::exception& failure) {
        logWarning(fmt::format("a request failed: {}", failure.what()));
    }
    response.status = reply.status;
    response.set_content(reply.body, reply.contentType);
}

}  // namespace

HttpServer::HttpServer(Handler handler, int port) : server_(std::make_unique<httplib::Server>()) {
    const auto route = [handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        respond(handler, request, response);
    };
    server_->Get(R"([\s\S]*)", route).Put(R"([\s\S]*)", route);
    server_->new_task_queue = [] { return new httplib::ThreadPool(kThreads); };
    server_->set_payload_max_length(kLargestBody).set_tcp_nodelay(true);
    // An idle connection would hold on to a thread, and hold up the end.
    server_->set_keep_alive_max_count(1);

    // The library's own options would let two servers share a port unnoticed.
    const auto listener = std::make_shared<socket_t>();
    server_->set_socket_options([listener](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        *listener = socket;
    });
    int bound = port;
    if (port == 0) {
        bound = server_->bind_to_any_port(kLoopback);
    } else if (!server_->bind_to_port(kLoopback, port)) {
        bound = -1;
    }
    if (bound < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", kLoopback, port));
    // The library queues five connections, and a starting game opens more than that at once.
    ::listen(*listener, SOMAXCONN);

    origin_ = fmt::format("http://{}:{}", kLoopback, bound);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A server that is not running yet would miss its stop.
    while (!server_->is_running()) std::this_thread::yield();
}

HttpServer::~HttpServer() {
    server_->stop();
    thread_.join();
}

}  // namespace tapmoor
