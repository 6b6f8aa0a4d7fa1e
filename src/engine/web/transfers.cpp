// The browser's fetch in place of the desktop's transfer thread. Replies are gathered as the page's event loop brings
// them, between frames, and handed over when the game polls, as on the desktop.
#include <emscripten.h>
#include <fmt/core.h>

#include <map>
#include <utility>

#include "engine/transfers.h"

namespace tapmoor {
namespace {

// Counted in bytes: 1 << 20 is 1,048,576. A reply of exactly that length still passes, and one
// byte more fails it.
constexpr int kLargestReply = 1 << 20;

// clang-format off
EM_JS(void, startFetch, (int owner, double id, const char* url, const char* json, int timeout, int largest), {
    const controller = new AbortController();
    const transfers = Module.tapmoorTransfers || (Module.tapmoorTransfers = new Map());
    if (!transfers.has(owner)) transfers.set(owner, new Set());
    transfers.get(owner).add(controller);
    let why = "";
    const timer = setTimeout(function () { why = "Timeout was reached"; controller.abort(); }, timeout);
    const options = {signal: controller.signal, redirect: "follow", cache: "no-store", credentials: "omit"};
    if (json) {
        options.method = "PUT";
        options.headers = {"Content-Type": "application/json"};
        options.body = UTF8ToString(json);
    }
    function report(status, error, bytes) {
        clearTimeout(timer);
        const active = transfers.get(owner);
        // Taking the controller out of the set lets a request report once at most. A dropped
        // request finds no set for its owner and ends here, with its timer already cleared.
        if (!active || !active.delete(controller)) return;
        const errorText = error ? allocateUTF8(error) : 0;
        const body = bytes && bytes.length ? _malloc(bytes.length) : 0;
        if (body) HEAPU8.set(bytes, body);
        // The call copies the text and the bytes into its own result, so both buffers can be freed
        // as soon as it returns. An empty body goes over as a null pointer with length 0.
        Module._tapmoor_fetch_done(owner, id, status, errorText, body, body ? bytes.length : 0);
        if (body) _free(body);
        if (errorText) _free(errorText);
    }
    fetch(UTF8ToString(url), options).then(function (response) {
        const chunks = [];
        let size = 0;
        const reader = response.body ? response.body.getReader() : null;
        function pump() {
            if (!reader) return Promise.resolve();
            return reader.read().then(function (part) {
                if (part.done) return;
                size += part.value.length;
                // Checked as each part arrives, before it is kept, so an endless reply is cut off
                // early. The reason is set before the throw, since the catch below reports it.
                if (size > largest) {
                    why = "the reply is too large";
                    controller.abort();
                    throw new Error(why);
                }
                chunks.push(part.value);
                return pump();
            });
        }
        return pump().then(function () {
            const bytes = new Uint8Array(size);
            let at = 0;
            for (const chunk of chunks) { bytes.set(chunk, at); at += chunk.length; }
            // An answer of 400 or more keeps its body and gets an error text as well: 404 gives
            // "HTTP status 404".
            report(response.status, response.status >= 400 ? "HTTP status " + response.status : "", bytes);
        });
    }).catch(function () {
        // Status 0 tells the game that no usable answer came. The time-out and the size cap have
        // left their reason in `why`; a fetch that fails by itself leaves it empty.
        report(0, why || "Couldn't connect to server", null);
    });
});

// The owner's set leaves the map before the aborts, so the rejections that they cause find nothing
// to report to.
EM_JS(void, dropFetches, (int owner), {
    const transfers = Module.tapmoorTransfers;
    const active = transfers && transfers.get(owner);
    if (!active) return;
    transfers.delete(owner);
    for (const controller of active) controller.abort();
});
// clang-format on

bool isWebAddress(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

/// Where each client's replies go, by the number that the page knows it by.
std::map<int, std::vector<Transfers::Result>*> inboxes;
// Counts up from 1 and is not reused, so a late reply to a client that is gone can't land with a
// newer one.
int lastOwner = 0;

}  // namespace

class Transfers::Worker {
public:
    explicit Worker(std::chrono::milliseconds timeout) : timeout_(timeout), owner_(++lastOwner) {
        inboxes[owner_] = &results_;
    }

    ~Worker() {
        inboxes.erase(owner_);
        dropFetches(owner_);
    }

    void start(std::uint64_t id, std::string_view url, const std::optional<std::string>& json) {
        if (!isWebAddress(url)) {
            // Queued like a reply, so the caller hears of a refused address from `takeResults` and
            // not from within `start`.
            results_.push_back({id, {.error = "not an http or https address"}});
            return;
        }
        // The page reads the address as a C string, kept in room that outlasts any one request.
        url_.assign(url);
        // A double holds whole numbers exactly up to 2^53, so the id comes back unchanged. Both
        // strings are read before this call returns, so `json` need not live longer.
        startFetch(owner_, static_cast<double>(id), url_.c_str(), json ? json->c_str() : nullptr,
                   static_cast<int>(timeout_.count()), kLargestReply);
    }

    void takeResults(std::vector<Result>& into) {
        // The swap leaves the caller's emptied vector, with its room, for the next replies.
        into.clear();
        std::swap(into, results_);
    }

private:
    const std::chrono::milliseconds timeout_;
    const int owner_;
    std::string url_;
    /// Its place stays the same, since the page's replies are put here.
    std::vector<Result> results_;
};

Transfers::Transfers(std::chrono::milliseconds timeout) : worker_(std::make_unique<Worker>(timeout)) {}

Transfers::~Transfers() = default;

void Transfers::start(std::uint64_t id, std::string_view url, std::optional<std::string> json) {
    worker_->start(id, url, json);
}

void Transfers::takeResults(std::vector<Result>& into) {
    worker_->takeResults(into);
}

// The page can't wait: replies come only between frames.
void Transfers::waitForResult(std::chrono::milliseconds /*atMost*/) {}

}  // namespace tapmoor

extern "C" EMSCRIPTEN_KEEPALIVE void tapmoor_fetch_done(int owner, double id, int status, const char* error,
                                                        const char* body, int length) {
    const auto inbox = tapmoor::inboxes.find(owner);
    if (inbox == tapmoor::inboxes.end()) return;
    tapmoor::Transfers::Result result{static_cast<std::uint64_t>(id), {}};
    result.reply.status = status;
    if (error != nullptr && *error != '\0') result.reply.error = error;
    // Copied by length, so zero bytes within a picture survive.
    if (body != nullptr && status != 0) result.reply.body.assign(body, static_cast<std::size_t>(length));
    inbox->second->push_back(std::move(result));
}
