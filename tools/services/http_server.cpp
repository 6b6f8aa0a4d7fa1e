/*
 * Serves HTTP over plain IPv4 sockets, one request to a connection. The constructor opens the
 * listening socket and hands it to `Connections`, where a single front thread does all the socket
 * work. A connection waits in `incoming_` until its request is whole, goes through `complete_` to
 * a worker that calls the handler, and returns through `answered_` to the front thread, which
 * sends the reply from `outgoing_`. The socket moves along with it, so it has one owner at a time,
 * and the event descriptor tells the front thread of new replies.
 */
#include "services/http_server.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/numbers.h"

namespace tapmoor {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::size_t kLargestHead = 8'192;
constexpr std::size_t kLargestBody = 16'384;
constexpr std::size_t kThreads = 16;
/// A client that doesn't take its reply in this time loses it.
constexpr auto kReplyTime = 3s;

/// Closes the descriptor with its owner.
class Socket {
public:
    explicit Socket(int descriptor = -1) : descriptor_(descriptor) {}
    // The source is left with -1, so that only one of the two closes the descriptor.
    Socket(Socket&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    Socket& operator=(Socket&& other) noexcept {
        // The old descriptor goes to `other`, whose destructor closes it.
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }
    ~Socket() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

const char* reasonOf(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 413: return "Content Too Large";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 507: return "Insufficient Storage";
        default: return "Status";
    }
}

std::string replyText(const HttpReply& reply) {
    // The browser version calls from the origin of its page, wherever that is served; it sends no credentials.
    constexpr std::string_view kAnyPage =
        "Access-Control-Allow-Origin: *\r\nAccess-Control-Allow-Methods: GET, PUT\r\n"
        "Access-Control-Allow-Headers: Content-Type\r\nAccess-Control-Max-Age: 86400\r\n";
    // The length counts the bytes of the body. "Connection: close" tells the client not to send a
    // second request on this connection.
    return fmt::format("HTTP/1.1 {} {}\r\nContent-Type: {}\r\nContent-Length: {}\r\n{}Connection: close\r\n\r\n{}",
                       reply.status, reasonOf(reply.status), reply.contentType, reply.body.size(), kAnyPage,
                       reply.body);
}

char asciiLower(char letter) {
    // Does not depend on the locale, as std::tolower does; only the ASCII letters matter in field
    // names.
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // Text of nothing but blanks gives an empty view. Past this line there is a character to keep,
    // so the search from the end can't fail.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// A request as it arrives: first its head, then as much body as the head announces.
struct Incoming {
    Socket socket;
    Clock::time_point deadline;
    std::string received;
    // Includes the blank line that ends the head; zero means that the end hasn't arrived yet.
    std::size_t headLength = 0;
    std::size_t bodyLength = 0;
    HttpRequest request;
};

/// A reply as it leaves.
struct Outgoing {
    Socket socket;
    Clock::time_point deadline;
    std::string text;
    std::size_t sent = 0;
};

/// What the head says: the request so far, or the reply that refuses it.
std::optional<HttpReply> readHead(Incoming& incoming) {
    // Leaves out the closing "\r\n\r\n", so the last field has no line end after it, which is what
    // ends the loop below. The length must be set before this is called.
    const std::string_view head = std::string_view(incoming.received).substr(0, incoming.headLength - 4);
    std::size_t lineEnd = head.find("\r\n");
    const std::string_view line = head.substr(0, lineEnd);
    const std::size_t firstSpace = line.find(' ');
    const std::size_t lastSpace = line.rfind(' ');
    const HttpReply badRequest{400, "bad request"};
    // In "GET /a HTTP/1.1" the spaces are at 3 and 6, which leaves two characters for the target.
    // "GET /a" has one space, found from both ends, and is refused.
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace) return badRequest;
    const std::string_view version = line.substr(lastSpace + 1);
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return badRequest;
    incoming.request.method = line.substr(0, firstSpace);
    incoming.request.target = line.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    // Two spaces in a row leave an empty target, and a third part in the middle leaves a space in
    // it.
    if (incoming.request.target.empty() || incoming.request.target.find(' ') != std::string::npos) return badRequest;

    std::optional<std::size_t> length;
    while (lineEnd != std::string_view::npos) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string_view field =
            head.substr(start, lineEnd == std::string_view::npos ? lineEnd : lineEnd - start);
        const std::size_t colon = field.find(':');
        // A line that starts with a blank would continue the field before it, an old form that is
        // refused here rather than joined.
        if (colon == std::string_view::npos || colon == 0 || field.front() == ' ' || field.front() == '\t') {
            return badRequest;
        }
        const std::string_view name = field.substr(0, colon);
        const std::string_view value = trimmed(field.substr(colon + 1));
        // Such a body doesn't announce its size, and the reading of the body depends on knowing
        // it.
        if (equalsIgnoringCase(name, "Transfer-Encoding")) return HttpReply{501, "only a Content-Length is understood"};
        if (equalsIgnoringCase(name, "Content-Length")) {
            const bool digits = std::ranges::all_of(value, [](char each) { return each >= '0' && each <= '9'; });
            const auto given = digits ? parseInteger(value) : std::nullopt;
            // The same length given twice is accepted. Two different ones would leave the end of
            // the body in doubt.
            if (!given || *given < 0 || (length && *length != static_cast<std::size_t>(*given))) return badRequest;
            length = static_cast<std::size_t>(*given);
        }
    }
    if (length.value_or(0) > kLargestBody) return HttpReply{413, "the body is too large"};
    incoming.bodyLength = length.value_or(0);
    return std::nullopt;
}

}  // namespace

/// One thread reads every request and writes every reply, and a pool of threads answers the requests that have
/// arrived whole. So a slow or silent client holds up no thread.
class HttpServer::Connections {
public:
    Connections(Handler handler, Socket listener) : handler_(std::move(handler)), listener_(std::move(listener)) {
        // Checked before the first thread starts, since a std::thread that is destroyed while
        // still joinable ends the process.
        if (wake_.get() < 0) throw std::runtime_error("cannot make an event for the server");
        for (std::size_t count = 0; count < kThreads; ++count) workers_.emplace_back([this] { answerRequests(); });
        front_ = std::thread([this] { carry(); });
    }

    ~Connections() {
        {
            // Set under the lock, or a worker that has just found nothing to do could miss the
            // notice and sleep on.
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // The front thread sleeps in poll and the workers on the condition variable, so each needs
        // its own signal. A worker that is inside the handler finishes that call before it can be
        // joined.
        wake();
        ready_.notify_all();
        front_.join();
        for (std::thread& worker : workers_) worker.join();
    }

    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;

private:
    void wake() const {
        const std::uint64_t one = 1;
        // Adds one to the event's counter, so several wakes before the next read merge into one.
        // The write can fail for a full counter, but then the event is readable anyway.
        [[maybe_unused]] const auto written = ::write(wake_.get(), &one, sizeof one);
    }

    /// The front thread's loop.
    void carry() {
        std::vector<pollfd> watched;
        while (true) {
            // Late connections go before the list for poll is built, so that poll isn't given
            // descriptors that are about to close.
            dropLate(incoming_);
            dropLate(outgoing_);
            watched.clear();
            // The event and the listener have the fixed places 0 and 1; connections start at 2.
            watched.push_back({wake_.get(), POLLIN, 0});
            watched.push_back({listener_.get(), POLLIN, 0});
            for (const Incoming& each : incoming_) watched.push_back({each.socket.get(), POLLIN, 0});
            for (const Outgoing& each : outgoing_) watched.push_back({each.socket.get(), POLLOUT, 0});
            if (::poll(watched.data(), watched.size(), timeout()) < 0 && errno != EINTR) {
                logWarning(fmt::format("the server cannot wait for its connections: {}", std::strerror(errno)));
                return;
            }
            if (watched[0].revents != 0 && !takeReplies()) return;
            // Accepting comes last, as it may close a connection whose place in `watched` is yet to come.
            std::size_t index = 2;
            for (auto each = incoming_.begin(); each != incoming_.end(); ++index) {
                // Steps on before the call, as `receive` may erase this entry and with it the
                // iterator.
                const auto current = each++;
                if (watched[index].revents != 0) receive(current);
            }
            for (auto each = outgoing_.begin(); each != outgoing_.end(); ++index) {
                const auto current = each++;
                if (watched[index].revents != 0) send(current);
            }
            if (watched[1].revents != 0) acceptAll();
        }
    }

    /// Both lists are in the order of their deadlines, as each deadline is a fixed time after the list was joined.
    template <class Connection>
    static void dropLate(std::list<Connection>& connections) {
        const auto now = Clock::now();
        while (!connections.empty() && connections.front().deadline <= now) connections.pop_front();
    }

    int timeout() const {
        std::optional<Clock::time_point> first;
        if (!incoming_.empty()) first = incoming_.front().deadline;
        if (!outgoing_.empty()) first = std::min(first.value_or(Clock::time_point::max()), outgoing_.front().deadline);
        // Without a deadline to keep, poll may wait until something happens.
        if (!first) return -1;
        // Rounded up, so that poll doesn't return just before the deadline and spin: 0.4 ms left
        // becomes 1. A deadline already past becomes 0, not a negative number, which would mean no
        // limit.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*first - Clock::now());
        return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }

    /// False once the server is stopping.
    bool takeReplies() {
        std::uint64_t count = 0;
        // Reading sets the counter back to zero; otherwise poll would report the event again at
        // once.
        [[maybe_unused]] const auto read = ::read(wake_.get(), &count, sizeof count);
        std::deque<Outgoing> replies;
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) return false;
            // Only the swap needs the lock. The sending below happens without it, so the workers
            // aren't held up.
            replies.swap(answered_);
        }
        for (Outgoing& reply : replies) startReply(std::move(reply.socket), std::move(reply.text));
        return true;
    }

    void acceptAll() {
        while (true) {
            Socket accepted(::accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
            if (accepted.get() < 0) {
                // An interrupted call, or a client that gave up before it was accepted, says
                // nothing about the others in the queue.
                if (errno == EINTR || errno == ECONNABORTED) continue;
                // Out of descriptors: the oldest connection that is still sending makes way.
                if ((errno == EMFILE || errno == ENFILE) && !incoming_.empty()) {
                    incoming_.pop_front();
                    continue;
                }
                // The usual way out: the listener doesn't block, so an empty queue ends the loop
                // with an error.
                return;
            }
            const int yes = 1;
            ::setsockopt(accepted.get(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            // Keeps the list within `kMostWaiting` by closing its oldest connection.
            if (incoming_.size() >= kMostWaiting) incoming_.pop_front();
            incoming_.push_back({.socket = std::move(accepted), .deadline = Clock::now() + kRequestTime});
        }
    }

    void receive(std::list<Incoming>::iterator entry) {
        Incoming& incoming = *entry;
        std::array<char, 4'096> block{};
        while (true) {
            const ssize_t count = ::recv(incoming.socket.get(), block.data(), block.size(), 0);
            if (count < 0 && errno == EINTR) continue;
            // Nothing more for now. The entry stays in the list with what it has, and poll brings
            // it back here.
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            // Zero means that the client has finished sending. A whole request would have left the
            // list already, so this one is incomplete and gets no reply.
            if (count <= 0) {
                incoming_.erase(entry);
                return;
            }
            incoming.received.append(block.data(), static_cast<std::size_t>(count));
            if (auto refusal = progress(incoming)) {
                // The socket is moved out first, so erasing the entry doesn't close it. A refusal
                // goes out without a worker.
                startReply(std::move(incoming.socket), replyText(*refusal));
                incoming_.erase(entry);
                return;
            }
            // With a head of 100 bytes and a body of 20, the request is whole at 120. Whatever
            // came after that is cut off.
            if (incoming.headLength != 0 && incoming.received.size() >= incoming.headLength + incoming.bodyLength) {
                incoming.request.body = incoming.received.substr(incoming.headLength, incoming.bodyLength);
                {
                    const std::lock_guard lock(mutex_);
                    complete_.push_back(std::move(incoming));
                }
                ready_.notify_one();
                // Only the emptied shell is erased; the socket and the request have moved to the
                // queue.
                incoming_.erase(entry);
                return;
            }
        }
    }

    /// A reply if the request is refused.
    static std::optional<HttpReply> progress(Incoming& incoming) {
        // The head is read once, when its end arrives; later calls check only the size.
        if (incoming.headLength == 0) {
            const std::size_t end = incoming.received.find("\r\n\r\n");
            if (end == std::string::npos) {
                if (incoming.received.size() > kLargestHead) return HttpReply{431, "the head is too large"};
                return std::nullopt;
            }
            incoming.headLength = end + 4;
            if (auto refusal = readHead(incoming)) return refusal;
        }
        // Some excess is tolerated, as long as it is bounded: with a head of 100 bytes and a body
        // of 20, the refusal comes above 8312.
        if (incoming.received.size() > incoming.headLength + incoming.bodyLength + kLargestHead) {
            return HttpReply{400, "more was sent than announced"};
        }
        return std::nullopt;
    }

    void startReply(Socket socket, std::string text) {
        outgoing_.push_back(
            {.socket = std::move(socket), .deadline = Clock::now() + kReplyTime, .text = std::move(text)});
        // Tried at once, so a reply that fits in the socket's buffer doesn't wait for another
        // poll.
        send(std::prev(outgoing_.end()));
    }

    void send(std::list<Outgoing>::iterator entry) {
        Outgoing& outgoing = *entry;
        while (outgoing.sent < outgoing.text.size()) {
            // `sent` lasts between calls, so a reply that went out in part goes on from there.
            const std::string_view rest = std::string_view(outgoing.text).substr(outgoing.sent);
            // If the client has gone, the flag turns the signal that would end the process into an
            // ordinary error.
            const ssize_t count = ::send(outgoing.socket.get(), rest.data(), rest.size(), MSG_NOSIGNAL);
            if (count < 0 && errno == EINTR) continue;
            // The socket's buffer is full. The entry stays until poll finds room or its deadline
            // passes.
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            // Any other error gives up the rest of the reply, and the connection is closed below.
            if (count < 0) break;
            outgoing.sent += static_cast<std::size_t>(count);
        }
        ::shutdown(outgoing.socket.get(), SHUT_WR);
        outgoing_.erase(entry);
    }

    void answerRequests() {
        while (true) {
            Incoming incoming;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return stopping_ || !complete_.empty(); });
                // Stopping comes before the work still queued: requests that no worker has taken
                // get no answer.
                if (stopping_) return;
                incoming = std::move(complete_.front());
                complete_.pop_front();
            }
            // Runs without the lock, so up to `kThreads` handler calls overlap, and the handler
            // has to allow for that.
            std::string text = replyText(answer(incoming.request));
            {
                const std::lock_guard lock(mutex_);
                // The deadline is left unset here; `startReply` sets it once the front thread
                // takes the reply, so time in this queue doesn't count.
                answered_.push_back({.socket = std::move(incoming.socket), .text = std::move(text)});
            }
            // Comes after the reply is queued, or the front thread could wake, find nothing and go
            // back to sleep.
            wake();
        }
    }

    HttpReply answer(const HttpRequest& request) const {
        // A browser asks so before it sends a PUT of JSON from another origin.
        if (request.method == "OPTIONS") return {204, ""};
        if (request.method != "GET" && request.method != "PUT") return {405, "only GET and PUT are served"};
        try {
            // An exception of a type not derived from std::exception would leave the thread's
            // function and end the process, so the handler must not throw one.
            return handler_(request);
        } catch (const std::exception& failure) {
            // The details go to the log only; the client gets a general message.
            logWarning(fmt::format("a request failed: {}", failure.what()));
            return {500, "the service failed"};
        }
    }

    Handler handler_;
    Socket listener_;
    Socket wake_{::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};
    /// The front thread's own, each oldest first.
    std::list<Incoming> incoming_;
    std::list<Outgoing> outgoing_;

    /// Guards the members below it.
    std::mutex mutex_;
    std::condition_variable ready_;
    // Whole requests on their way to the workers; the queue after it carries the replies back.
    std::deque<Incoming> complete_;
    std::deque<Outgoing> answered_;
    bool stopping_ = false;

    std::vector<std::thread> workers_;
    std::thread front_;
};

HttpServer::HttpServer(Handler handler, int port, const std::string& host) {
    // Reads errno when it is called, so it has to be called right after the failure, before
    // another call can change it.
    const auto cannotListen = [&] {
        return std::runtime_error(fmt::format("cannot listen on {}:{}: {}", host, port, std::strerror(errno)));
    };
    Socket listener(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (listener.get() < 0) throw cannotListen();
    // Lets a restarted server have its port back at once; unlike SO_REUSEPORT, it lets no two servers share it.
    const int yes = 1;
    ::setsockopt(listener.get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
        throw std::runtime_error(fmt::format("cannot listen on {}: not an IPv4 address", host));
    }
    socklen_t size = sizeof address;
    // The calls stop at the first that fails, so errno is its own. The last one reads the address
    // back, because for port 0 the system picks a free port, and `origin_` has to name the real
    // one.
    if (::bind(listener.get(), reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener.get(), SOMAXCONN) != 0 ||
        ::getsockname(listener.get(), reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        throw cannotListen();
    }
    origin_ = fmt::format("http://{}:{}", host, ntohs(address.sin_port));
    connections_ = std::make_unique<Connections>(std::move(handler), std::move(listener));
}

// Defined here, where `Connections` is complete, as the unique_ptr needs that to destroy it.
HttpServer::~HttpServer() = default;

}  // namespace tapmoor
