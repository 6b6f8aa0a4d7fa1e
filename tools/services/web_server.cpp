#include "services/web_server.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <ifaddrs.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdarg>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/log.h"
#include "platform/numbers.h"

namespace tapmoor {
namespace {

using Clock = std::chrono::steady_clock;

/// The threads that read and write the connections, each with its own share of them.
constexpr unsigned kNetworkThreads = 4;
/// The threads that run the handler, so that a slow answer holds up no connection.
constexpr std::size_t kAnsweringThreads = 16;
/// Beyond this many connections that are still sending, the oldest is closed.
constexpr std::size_t kMostWaiting = 2'048;
/// A connection that neither sends nor takes anything for this long is closed; the reply's time is counted anew after
/// each part that the client takes.
constexpr unsigned kIdleSeconds = 3;
/// Room for a head of kLargestHead and its parsed fields.
constexpr std::size_t kConnectionMemory = 32 * 1'024;
/// Descriptors kept free for everything else: the database, logs, and the answering threads' own.
constexpr rlim_t kSpareDescriptors = 64;
constexpr std::string_view kPageMethods = "GET, PUT";

char asciiLower(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

std::string asciiLowerCase(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), asciiLower);
    return lower;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

/// Each idle connection takes a descriptor, so a low soft limit would shut out others long before the server's own.
rlim_t raiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1'024;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    return limit.rlim_cur;
}

/// The names by which a request may address this server: a page that a name of some other site led to this machine
/// must not reach it.
std::vector<std::string> namesOf(const in_addr& bound) {
    std::vector<std::string> names;
    const auto add = [&](const in_addr& address) {
        std::array<char, INET_ADDRSTRLEN> text{};
        if (::inet_ntop(AF_INET, &address, text.data(), text.size()) != nullptr) names.emplace_back(text.data());
    };
    const std::uint32_t host = ntohl(bound.s_addr);
    if (host == INADDR_ANY) {
        ifaddrs* interfaces = nullptr;
        if (::getifaddrs(&interfaces) == 0) {
            for (const ifaddrs* each = interfaces; each != nullptr; each = each->ifa_next) {
                if (each->ifa_addr != nullptr && each->ifa_addr->sa_family == AF_INET) {
                    add(reinterpret_cast<const sockaddr_in*>(each->ifa_addr)->sin_addr);
                }
            }
            ::freeifaddrs(interfaces);
        }
    } else {
        add(bound);
    }
    if (host == INADDR_ANY || (host >> 24) == IN_LOOPBACKNET) {
        names.emplace_back("127.0.0.1");
        names.emplace_back("localhost");
    }
    return names;
}

/// A page on the loopback address may be opened by either of its names.
std::vector<std::string> withOtherLoopbackName(const std::string& origin) {
    using Names = std::pair<std::string_view, std::string_view>;
    constexpr std::array kLoopbackNames{Names{"://127.0.0.1", "://localhost"}, Names{"://localhost", "://127.0.0.1"}};
    std::vector<std::string> origins{origin};
    for (const auto& [one, other] : kLoopbackNames) {
        const std::size_t at = origin.find(one);
        if (at == std::string::npos) continue;
        const std::size_t end = at + one.size();
        if (end == origin.size() || origin[end] == ':') {
            origins.push_back(fmt::format("{}{}{}", origin.substr(0, at), other, origin.substr(end)));
        }
    }
    return origins;
}

/// What the head of a request shows, gathered from its fields.
struct Head {
    std::size_t size = 0;
    bool malformedName = false;
    int hosts = 0;
    std::string host;
    std::optional<std::string> origin;
    std::vector<std::string> contentLengths;
    bool transferEncoding = false;
};

MHD_Result gatherField(void* context, MHD_ValueKind /*kind*/, const char* key, std::size_t keySize, const char* value,
                       std::size_t valueSize) {
    Head& head = *static_cast<Head*>(context);
    const std::string_view name(key, keySize);
    const std::string_view text(value != nullptr ? value : "", value != nullptr ? valueSize : 0);
    head.size += name.size() + text.size() + 4;
    // A blank before the colon would let two readers of the head disagree on the field's name.
    if (name.empty() || name.find_first_of(" \t") != std::string_view::npos) head.malformedName = true;
    if (equalsIgnoringCase(name, "Host")) {
        ++head.hosts;
        head.host = text;
    } else if (equalsIgnoringCase(name, "Origin")) {
        head.origin = std::string(text);
    } else if (equalsIgnoringCase(name, "Content-Length")) {
        head.contentLengths.emplace_back(text);
    } else if (equalsIgnoringCase(name, "Transfer-Encoding")) {
        head.transferEncoding = true;
    }
    return MHD_YES;
}

/// A path, then perhaps a query: no control byte, blank or other form of target gets through.
bool isOriginForm(std::string_view target) {
    const auto control = [](unsigned char byte) { return byte <= ' ' || byte == 0x7f; };
    return target.starts_with('/') && std::ranges::none_of(target, control);
}

void logLibrary(void* /*context*/, const char* format, va_list arguments) {
    std::array<char, 512> text{};
    std::vsnprintf(text.data(), text.size(), format, arguments);
    std::string_view message(text.data());
    while (message.ends_with('\n')) message.remove_suffix(1);
    logDebug(fmt::format("web server: {}", message));
}

}  // namespace

std::optional<std::string> normalOrigin(std::string_view text) {
    std::string origin = asciiLowerCase(text);
    if (origin.ends_with('/')) origin.pop_back();
    const std::size_t separator = origin.find("://");
    if (separator == std::string::npos || separator == 0) return std::nullopt;
    const auto schemeLetter = [](char each) {
        return (each >= 'a' && each <= 'z') || (each >= '0' && each <= '9') || each == '+' || each == '-' ||
               each == '.';
    };
    const std::string_view scheme = std::string_view(origin).substr(0, separator);
    const std::string_view authority = std::string_view(origin).substr(separator + 3);
    const auto hostByte = [](unsigned char each) { return each > ' ' && each < 0x7f && !std::strchr("/?#@\\", each); };
    if (!std::ranges::all_of(scheme, schemeLetter) || !(scheme[0] >= 'a' && scheme[0] <= 'z') || authority.empty() ||
        !std::ranges::all_of(authority, hostByte)) {
        return std::nullopt;
    }
    return origin;
}

/// One request on its way: its connection, what has arrived of it, and its reply once the handler has given one.
struct Exchange {
    enum class Stage { waiting, receiving, answering, answered };

    MHD_Connection* connection = nullptr;
    int socket = -1;
    Clock::time_point deadline;
    /// Its place among the connections still sending, while it is one.
    std::optional<std::list<Exchange*>::iterator> waiting;
    Stage stage = Stage::waiting;
    HttpRequest request;
    std::optional<std::string> allowedOrigin;
    HttpReply reply;
};

/// The library's threads read every request and write every reply, and never wait for the handler: a connection
/// whose request is whole is suspended while a pool of threads answers it. A watch closes connections that are
/// late with their request, which the library's own time-out, counted anew after every byte, would keep open.
class WebServer::Connections {
public:
    Connections(Handler handler, const Place& place) : handler_(std::move(handler)) {
        for (const std::string& each : place.pageOrigins) {
            const auto origin = normalOrigin(each);
            if (!origin)
                throw std::runtime_error(fmt::format("\"{}\" is no origin such as http://127.0.0.1:8000", each));
            std::ranges::copy(withOtherLoopbackName(*origin), std::back_inserter(pageOrigins_));
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(place.port));
        if (::inet_pton(AF_INET, place.host.c_str(), &address.sin_addr) != 1) {
            throw std::runtime_error(fmt::format("cannot listen on {}: not an IPv4 address", place.host));
        }
        names_ = namesOf(address.sin_addr);

        const rlim_t descriptors = raiseDescriptorLimit();
        const auto mostConnections = static_cast<unsigned>(std::min<rlim_t>(
            descriptors > 2 * kSpareDescriptors ? descriptors - kSpareDescriptors : descriptors / 2, kMostWaiting * 4));
        for (std::size_t count = 0; count < kAnsweringThreads; ++count) {
            answering_.emplace_back([this] { answerRequests(); });
        }
        watch_ = std::thread([this] { watchDeadlines(); });
        // In its strict mode the library closes some malformed requests without a reply; in its normal one it hands
        // them on, and refusal() answers them with 400.
        daemon_ = MHD_start_daemon(
            MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_AUTO | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG, 0, nullptr,
            nullptr, &Connections::onRequest, this, MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&address),
            MHD_OPTION_THREAD_POOL_SIZE, kNetworkThreads, MHD_OPTION_CONNECTION_LIMIT, mostConnections,
            MHD_OPTION_CONNECTION_TIMEOUT, kIdleSeconds, MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory,
            MHD_OPTION_LISTEN_BACKLOG_SIZE, 1'024U, MHD_OPTION_STRICT_FOR_CLIENT, 0, MHD_OPTION_NOTIFY_CONNECTION,
            &Connections::onConnection, this, MHD_OPTION_URI_LOG_CALLBACK, &Connections::onTarget, this,
            MHD_OPTION_EXTERNAL_LOGGER, &logLibrary, nullptr, MHD_OPTION_END);
        if (daemon_ == nullptr) {
            stopAnswering();
            stopWatch();
            throw std::runtime_error(fmt::format("cannot listen on {}:{}", place.host, place.port));
        }
        port_ = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT)->port;
        origin_ = fmt::format("http://{}:{}", place.host, port_);
    }

    ~Connections() {
        // No connection may stay suspended when the library stops, so the answering threads first answer all that
        // are, and none is suspended after.
        stopAnswering();
        MHD_stop_daemon(daemon_);
        stopWatch();
    }

    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;

    const std::string& origin() const { return origin_; }

private:
    void stopAnswering() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        ready_.notify_all();
        for (std::thread& each : answering_) each.join();
    }

    void stopWatch() {
        {
            const std::lock_guard lock(watchMutex_);
            watchStopping_ = true;
        }
        watchChanged_.notify_all();
        if (watch_.joinable()) watch_.join();
    }

    static void onConnection(void* context, MHD_Connection* connection, void** socketContext,
                             MHD_ConnectionNotificationCode code) {
        auto& self = *static_cast<Connections*>(context);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            auto* const exchange = new Exchange{
                .connection = connection,
                .socket = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD)->connect_fd,
                .deadline = Clock::now() + kRequestTime};
            *socketContext = exchange;
            self.startWaiting(*exchange);
        } else if (auto* const exchange = static_cast<Exchange*>(*socketContext)) {
            // The library closes the socket after this, so the watch never shuts one that has been reused.
            self.stopWaiting(*exchange);
            delete exchange;
            *socketContext = nullptr;
        }
    }

    /// Called with the request's line, before anything in it is unescaped.
    static void* onTarget(void* /*context*/, const char* target, MHD_Connection* connection) {
        const auto* const info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        auto* const exchange = info != nullptr ? static_cast<Exchange*>(info->socket_context) : nullptr;
        if (exchange != nullptr) exchange->request.target = target;
        return exchange;
    }

    static MHD_Result onRequest(void* context, MHD_Connection* /*connection*/, const char* /*path*/, const char* method,
                                const char* version, const char* data, std::size_t* size, void** requestContext) {
        auto& self = *static_cast<Connections*>(context);
        auto* const exchange = static_cast<Exchange*>(*requestContext);
        if (exchange == nullptr) return MHD_NO;
        switch (exchange->stage) {
            case Exchange::Stage::waiting: {
                exchange->stage = Exchange::Stage::receiving;
                exchange->request.method = method;
                if (auto refusal = self.refusal(*exchange, version)) {
                    self.stopWaiting(*exchange);
                    return self.send(*exchange, *refusal);
                }
                return MHD_YES;
            }
            case Exchange::Stage::receiving:
                if (*size != 0) {
                    if (exchange->request.body.size() + *size > kLargestBody) {
                        self.stopWaiting(*exchange);
                        return self.send(*exchange, {413, "the body is too large"});
                    }
                    exchange->request.body.append(data, *size);
                    *size = 0;
                    return MHD_YES;
                }
                self.stopWaiting(*exchange);
                return self.startAnswer(*exchange);
            case Exchange::Stage::answering: return MHD_YES;
            case Exchange::Stage::answered: return self.send(*exchange, exchange->reply);
        }
        return MHD_NO;
    }

    /// The reply that refuses the request as soon as its head is in, if it is refused.
    std::optional<HttpReply> refusal(Exchange& exchange, std::string_view version) const {
        HttpRequest& request = exchange.request;
        const HttpReply badRequest{400, "bad request"};
        if (!isOriginForm(request.target)) return badRequest;
        Head head;
        head.size = request.method.size() + request.target.size() + std::string_view(" HTTP/1.1\r\n").size() + 2;
        MHD_get_connection_values_n(exchange.connection, MHD_HEADER_KIND, &gatherField, &head);
        if (head.malformedName || head.hosts > 1 || (head.hosts == 0 && version == MHD_HTTP_VERSION_1_1)) {
            return badRequest;
        }
        if (head.size > kLargestHead) return HttpReply{431, "the head is too large"};
        if (!servesHost(head.host)) return HttpReply{421, "this server answers only to its own addresses"};

        if (head.origin) {
            const auto origin = normalOrigin(*head.origin);
            if (origin && std::ranges::find(pageOrigins_, *origin) != pageOrigins_.end()) {
                exchange.allowedOrigin = *head.origin;
            } else {
                request.fromOtherSite = true;
            }
        }
        // A browser asks so before it sends a PUT of JSON from another origin.
        if (request.method == "OPTIONS") {
            return request.fromOtherSite ? HttpReply{403, "this page may not call the services"} : HttpReply{204, ""};
        }
        if (request.method != "GET" && request.method != "PUT") return HttpReply{405, "only GET and PUT are served"};
        if (request.fromOtherSite && request.method == "PUT") return HttpReply{403, "this page may not change records"};
        if (head.transferEncoding) return HttpReply{501, "only a Content-Length is understood"};
        if (!head.contentLengths.empty()) {
            const auto length = parseInteger(head.contentLengths.front());
            const bool agree = std::ranges::all_of(
                head.contentLengths, [&](const auto& each) { return each == head.contentLengths.front(); });
            if (!length || *length < 0 || !agree) return badRequest;
            if (static_cast<std::uint64_t>(*length) > kLargestBody) return HttpReply{413, "the body is too large"};
        }
        return std::nullopt;
    }

    bool servesHost(std::string_view host) const {
        std::string_view name = host;
        int port = 80;
        if (const std::size_t colon = host.rfind(':'); colon != std::string_view::npos) {
            const std::string_view digits = host.substr(colon + 1);
            const auto given = parseInteger(digits);
            if (digits.empty() || digits.front() == '+' || digits.front() == '-' || !given) return false;
            port = static_cast<int>(std::clamp<std::int64_t>(*given, -1, 65'536));
            name = host.substr(0, colon);
        }
        return port == port_ &&
               std::ranges::any_of(names_, [&](const std::string& each) { return equalsIgnoringCase(each, name); });
    }

    MHD_Result startAnswer(Exchange& exchange) {
        {
            const std::lock_guard lock(mutex_);
            if (!stopping_) {
                exchange.stage = Exchange::Stage::answering;
                MHD_suspend_connection(exchange.connection);
                complete_.push_back(&exchange);
                ready_.notify_one();
                return MHD_YES;
            }
        }
        return send(exchange, {503, "the services are stopping"});
    }

    void answerRequests() {
        while (true) {
            Exchange* exchange = nullptr;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [this] { return stopping_ || !complete_.empty(); });
                if (complete_.empty()) return;
                exchange = complete_.front();
                complete_.pop_front();
            }
            exchange->reply = answer(exchange->request);
            exchange->stage = Exchange::Stage::answered;
            MHD_resume_connection(exchange->connection);
        }
    }

    HttpReply answer(const HttpRequest& request) const {
        if (!handler_) return {404, "not found"};
        try {
            return handler_(request);
        } catch (const std::exception& failure) {
            logWarning(fmt::format("a request failed: {}", failure.what()));
            return {500, "the service failed"};
        }
    }

    MHD_Result send(const Exchange& exchange, const HttpReply& reply) const {
        MHD_Response* const response = MHD_create_response_from_buffer(
            reply.body.size(), const_cast<char*>(reply.body.data()), MHD_RESPMEM_MUST_COPY);
        if (response == nullptr) return MHD_NO;
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.contentType.c_str());
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
        MHD_add_response_header(response, MHD_HTTP_HEADER_VARY, "Origin");
        // The page sends no credentials, and no other page gets these.
        if (exchange.allowedOrigin) {
            MHD_add_response_header(response, "Access-Control-Allow-Origin", exchange.allowedOrigin->c_str());
            MHD_add_response_header(response, "Access-Control-Allow-Methods", kPageMethods.data());
            MHD_add_response_header(response, "Access-Control-Allow-Headers", "Content-Type");
            MHD_add_response_header(response, "Access-Control-Max-Age", "86400");
        }
        const MHD_Result queued =
            MHD_queue_response(exchange.connection, static_cast<unsigned>(reply.status), response);
        MHD_destroy_response(response);
        return queued;
    }

    void startWaiting(Exchange& exchange) {
        const std::lock_guard lock(watchMutex_);
        // Out of room: the oldest connection that is still sending makes way.
        if (waiting_.size() >= kMostWaiting) {
            Exchange* const oldest = waiting_.front();
            ::shutdown(oldest->socket, SHUT_RDWR);
            waiting_.pop_front();
            oldest->waiting.reset();
        }
        exchange.waiting = waiting_.insert(waiting_.end(), &exchange);
        if (waiting_.size() == 1) watchChanged_.notify_one();
    }

    void stopWaiting(Exchange& exchange) {
        const std::lock_guard lock(watchMutex_);
        if (exchange.waiting) waiting_.erase(*exchange.waiting);
        exchange.waiting.reset();
    }

    /// The list is in the order of the deadlines, as each is a fixed time after the connection opened.
    void watchDeadlines() {
        std::unique_lock lock(watchMutex_);
        while (!watchStopping_) {
            const auto now = Clock::now();
            while (!waiting_.empty() && waiting_.front()->deadline <= now) {
                Exchange* const late = waiting_.front();
                // The library then finds the connection at its end and closes it.
                ::shutdown(late->socket, SHUT_RDWR);
                waiting_.pop_front();
                late->waiting.reset();
            }
            if (waiting_.empty()) {
                watchChanged_.wait(lock);
            } else {
                // A copy: the connection may close while this waits.
                const Clock::time_point next = waiting_.front()->deadline;
                watchChanged_.wait_until(lock, next);
            }
        }
    }

    Handler handler_;
    std::vector<std::string> pageOrigins_;
    std::vector<std::string> names_;
    int port_ = 0;
    std::string origin_;
    MHD_Daemon* daemon_ = nullptr;

    /// Guards the members below it.
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Exchange*> complete_;
    bool stopping_ = false;
    std::vector<std::thread> answering_;

    /// Guards the members below it.
    std::mutex watchMutex_;
    std::condition_variable watchChanged_;
    std::list<Exchange*> waiting_;
    bool watchStopping_ = false;
    std::thread watch_;
};

WebServer::WebServer(Handler handler, const Place& place)
    : connections_(std::make_unique<Connections>(std::move(handler), place)) {}

WebServer::WebServer(Handler handler) : WebServer(std::move(handler), Place{}) {}

WebServer::~WebServer() = default;

const std::string& WebServer::origin() const {
    return connections_->origin();
}

}  // namespace tapmoor
