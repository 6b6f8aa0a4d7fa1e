#include "engine/transfers.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace tapmoor {
namespace {

constexpr std::size_t kLargestReply = 1 << 20;
constexpr long kMostRedirects = 3;
constexpr long kFirstErrorStatus = 400;
constexpr int kIdleWaitMilliseconds = 60'000;
/// Room made at once for the requests and results of one round, and for an address, so that they grow only when a
/// round has more requests than that.
constexpr std::size_t kRoundRoom = 16;
constexpr std::size_t kAddressRoom = 256;

template <class Handle, auto release>
using Owned = std::unique_ptr<Handle, decltype([](Handle* handle) { release(handle); })>;

/// Nothing unless the address is a whole http or https one: curl would take "Poland.json" for a host.
std::optional<std::string> hostOf(const std::string& url) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) return std::nullopt;
    const Owned<CURLU, curl_url_cleanup> parts(curl_url());
    char* host = nullptr;
    if (curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parts.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        return std::nullopt;
    }
    return Owned<char, curl_free>(host).get();
}

bool isLoopback(std::string_view host) {
    return host == "localhost" || host == "[::1]" ||
           (host.starts_with("127.") && host.find_first_not_of("0123456789.") == std::string_view::npos);
}

}  // namespace

class Transfers::Worker {
public:
    explicit Worker(std::chrono::milliseconds timeout) : timeout_(timeout), thread_([this] { run(); }) {}

    ~Worker() {
        {
            const std::lock_guard lock(mutex_);
            closing_ = true;
            wake();
        }
        thread_.join();
        for (const auto& [easy, transfer] : active_) {
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
        }
        curl_multi_cleanup(multi_);
        curl_slist_free_all(jsonHeaders_);
    }

    void start(std::uint64_t id, std::string_view url, std::optional<std::string> json) {
        const std::lock_guard lock(mutex_);
        // The slots past the queued ones keep the room of earlier requests' addresses.
        if (queued_ == requests_.size()) requests_.emplace_back().url.reserve(kAddressRoom);
        Request& request = requests_[queued_++];
        request.id = id;
        request.url.assign(url);
        request.json = std::move(json);
        wake();
    }

    void takeResults(std::vector<Result>& into) {
        into.clear();
        if (!hasResults_) return;
        const std::lock_guard lock(mutex_);
        hasResults_ = false;
        // The emptied list goes back to gather the next results in the room that it has.
        std::swap(into, results_);
    }

    void waitForResult(std::chrono::milliseconds atMost) {
        std::unique_lock lock(mutex_);
        resultReady_.wait_for(lock, atMost, [this] { return !results_.empty(); });
    }

private:
    void wake() {
        if (multi_ != nullptr) curl_multi_wakeup(multi_);
    }

    void run() {
        // Writing to a connection that the server has reset must fail the request, not end the game.
        sigset_t brokenPipe;
        sigemptyset(&brokenPipe);
        sigaddset(&brokenPipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);

        [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
        jsonHeaders_ = curl_slist_append(curl_slist_append(nullptr, "Content-Type: application/json"), "Expect:");

        makeRoom(starting_);
        std::unique_lock lock(mutex_);
        makeRoom(requests_);
        results_.reserve(kRoundRoom);
        multi_ = curl_multi_init();
        while (!closing_) {
            std::swap(requests_, starting_);
            const std::size_t count = std::exchange(queued_, 0);
            lock.unlock();
            for (std::size_t index = 0; index < count; ++index) begin(starting_[index]);
            advance();
            curl_multi_poll(multi_, nullptr, 0, kIdleWaitMilliseconds, nullptr);
            lock.lock();
        }
    }

    /// Slots that the two lists of requests, swapped round by round, both have from the start.
    static void makeRoom(std::vector<Request>& slots) {
        slots.resize(std::max(slots.size(), kRoundRoom));
        for (Request& slot : slots) slot.url.reserve(kAddressRoom);
    }

    void begin(const Request& request) {
        const auto host = hostOf(request.url);
        CURL* const easy = host ? curl_easy_init() : nullptr;
        if (easy == nullptr) return finish({request.id, {.error = "not an http or https address"}});

        Result& result = active_[easy] = {request.id, {}};
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMostRedirects);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_.count()));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // A name lookup that hangs is abandoned instead of waited for.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Tapmoor");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &result.reply);
        if (isLoopback(*host)) curl_easy_setopt(easy, CURLOPT_PROXY, "");
        if (request.json) {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, jsonHeaders_);
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.json->c_str());
            // Or a redirect would repeat the PUT without its body.
            curl_easy_setopt(easy, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
        }
        curl_multi_add_handle(multi_, easy);
    }

    static std::size_t receive(char* bytes, std::size_t /*one*/, std::size_t count, void* target) {
        std::string& body = static_cast<WebReply*>(target)->body;
        if (body.size() + count > kLargestReply) return CURL_WRITEFUNC_ERROR;
        body.append(bytes, count);
        return count;
    }

    void advance() {
        int count = 0;
        curl_multi_perform(multi_, &count);
        while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
            if (message->msg == CURLMSG_DONE) end(message->easy_handle, message->data.result);
        }
    }

    void end(CURL* easy, CURLcode outcome) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_multi_remove_handle(multi_, easy);
        Result result = std::move(active_.extract(easy).mapped());
        curl_easy_cleanup(easy);

        if (outcome != CURLE_OK) {
            // Only curl's general texts are used: its detailed ones may quote the address.
            result.reply = {.error =
                                outcome == CURLE_WRITE_ERROR ? "the reply is too large" : curl_easy_strerror(outcome)};
        } else {
            result.reply.status = static_cast<int>(status);
            if (status >= kFirstErrorStatus) result.reply.error = fmt::format("HTTP status {}", status);
        }
        finish(std::move(result));
    }

    void finish(Result result) {
        const std::lock_guard lock(mutex_);
        results_.push_back(std::move(result));
        hasResults_ = true;
        resultReady_.notify_one();
    }

    const std::chrono::milliseconds timeout_;
    curl_slist* jsonHeaders_ = nullptr;
    std::map<CURL*, Result> active_;
    /// The requests being started, whose slots go back to the queue in the next round.
    std::vector<Request> starting_;

    /// Guards the five members below it.
    std::mutex mutex_;
    CURLM* multi_ = nullptr;
    /// The first `queued_` are waiting to be started.
    std::vector<Request> requests_;
    std::size_t queued_ = 0;
    std::vector<Result> results_;
    bool closing_ = false;

    std::atomic<bool> hasResults_ = false;
    std::condition_variable resultReady_;
    std::thread thread_;
};

Transfers::Transfers(std::chrono::milliseconds timeout) : worker_(std::make_unique<Worker>(timeout)) {}

Transfers::~Transfers() = default;

void Transfers::start(std::uint64_t id, std::string_view url, std::optional<std::string> json) {
    worker_->start(id, url, std::move(json));
}

void Transfers::takeResults(std::vector<Result>& into) {
    worker_->takeResults(into);
}

void Transfers::waitForResult(std::chrono::milliseconds atMost) {
    worker_->waitForResult(atMost);
}

}  // namespace tapmoor
