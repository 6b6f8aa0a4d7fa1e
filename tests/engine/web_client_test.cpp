/*
 * Runs WebClient against servers on the loopback address, then checks the pauses that Backoff puts
 * between requests to a failing service. Requests are only started by get(), getImage() and
 * putJson(); their handlers run inside poll(), so the helpers here alternate wait() and poll()
 * until nothing is pending. Backoff is first tested alone with times passed in, then inside a
 * client whose clock the test moves by hand.
 */
#include "engine/web_client.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

#include "engine/system.h"
#include "platform/log.h"
#include "services/countries.h"
#include "support/loopback_server.h"

namespace tapmoor {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

/// Takes one request, and then does to the connection what no HTTP library would.
class RudeServer {
public:
    // The address leaves the port at 0, so the system picks a free one and getsockname() reads it
    // back for the url. Listening starts before the thread does, so a client may connect as soon
    // as the constructor returns, even if accept() has not been reached.
    explicit RudeServer(const std::function<void(int)>& misbehave) : listener_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* const general = reinterpret_cast<sockaddr*>(&address);
        EXPECT_TRUE(bind(listener_, general, size) == 0 && listen(listener_, 1) == 0);
        getsockname(listener_, general, &size);
        url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/SECRET";
        thread_ = std::thread([this, misbehave] {
            const int connection = accept(listener_, nullptr, nullptr);
            std::array<char, 4096> request{};
            // The request is read although its content is ignored: closing a socket with unread
            // bytes can reset the connection, which would blur the cases that mean to end it
            // differently.
            recv(connection, request.data(), request.size(), 0);
            misbehave(connection);
            close(connection);
        });
    }
    // The thread uses the listener, so it is joined before the listener is closed. It ends only
    // after one connection has been accepted, so a test that creates this server must also connect
    // to it.
    ~RudeServer() {
        thread_.join();
        close(listener_);
    }

    std::string url;

private:
    int listener_;
    std::thread thread_;
};

// False once the other side has gone. Without MSG_NOSIGNAL, writing to a closed connection would
// raise SIGPIPE and end the whole test program.
bool say(int connection, std::string_view text) {
    return send(connection, text.data(), text.size(), MSG_NOSIGNAL) > 0;
}

// There is no limit of its own here: a request that hangs ends only by the client's timeout, whose
// failure poll() then delivers.
void settle(WebClient& web) {
    while (web.pending() > 0) {
        web.wait(1s);
        web.poll();
    }
}

using Send = void (Web::*)(const std::string&, Web::ReplyHandler);

// The handler writes to a local by reference, so the client must be settled before this returns.
// Even an address that fails at once, such as an empty one, may not be answered within the call.
// If no reply came at all, value() throws and the test fails.
WebReply fetch(WebClient& web, const std::string& url, Send send) {
    std::optional<WebReply> received;
    (web.*send)(url, [&](const WebReply& reply) { received = reply; });
    EXPECT_FALSE(received) << "a reply may only arrive in poll()";
    settle(web);
    return received.value();
}

class WebClientTest : public testing::Test {
protected:
    WebReply fetch(const std::string& url, Send send = &Web::get) { return tapmoor::fetch(web, url, send); }

    WebClient web;
    LoopbackServer server;
};

TEST_F(WebClientTest, SendsPathsAndBodiesAsGivenAndNeverThroughAProxyToItself) {
    // The proxy points at a port where nothing is expected to listen, so a client that obeyed it
    // would fail to fetch.
    setenv("http_proxy", "http://127.0.0.1:1", 1);
    server.answer("/", {200, "hello"});
    const WebReply reply = fetch(server.origin() + "/a/../Red+Fox%2f%23");
    EXPECT_TRUE(reply.ok()) << reply.error;
    EXPECT_EQ(reply.body, "hello");
    web.putJson(server.origin() + "/b.json", R"({"clicks":1})", {});
    settle(web);
    unsetenv("http_proxy");

    EXPECT_EQ(server.requests("GET").at(0).target, "/a/../Red+Fox%2f%23");
    EXPECT_EQ(server.requests("PUT /b.json").at(0).body, R"({"clicks":1})");
}

TEST_F(WebClientTest, FailuresAreToldApartAndNeverQuoteTheAddress) {
    const std::vector<std::pair<std::string, int>> cases{{server.origin() + "/SECRET", 404},
                                                         {"http://127.0.0.1:1/SECRET", 0},
                                                         {"file:///SECRET", 0},
                                                         {server.origin().substr(7) + "/SECRET", 0},
                                                         {"", 0}};
    for (const auto& [url, status] : cases) {
        const WebReply reply = fetch(url);
        EXPECT_FALSE(reply.ok()) << url;
        EXPECT_EQ(reply.status, status) << url;
        EXPECT_THAT(reply.error, Not(HasSubstr("SECRET")));
    }
}

TEST_F(WebClientTest, AServerThatMisbehavesFailsThatRequest) {
    const std::vector<std::function<void(int)>> manners{
        [](int connection) {
            // Lingering for zero seconds makes close() reset the connection instead of ending it
            // in the normal way.
            const linger reset{1, 0};
            setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        },
        [](int connection) { say(connection, "\x01\x02 this is not HTTP\n"); },
        [](int connection) { say(connection, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\ncut short"); },
        [](int connection) { say(connection, "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\n\r\n"); },
        [](int connection) {
            // Without a Content-Length the body has no announced end. The loop stops only when
            // sending fails, so the client has to give up first, or joining the server's thread
            // would wait forever.
            for (bool open = say(connection, "HTTP/1.1 200 OK\r\n\r\n"); open;) {
                open = say(connection, std::string(65536, 'x'));
            }
        },
    };
    for (const auto& manner : manners) {
        const RudeServer rude(manner);
        const WebReply reply = fetch(rude.url);
        EXPECT_FALSE(reply.ok());
        // Part of a body is not handed over: nine of the hundred announced bytes arrive in the
        // "cut short" case, and none of them may show.
        EXPECT_EQ(reply.body, "");
        EXPECT_THAT(reply.error, Not(HasSubstr("SECRET")));
    }
}

TEST_F(WebClientTest, ARequestThatHangsHoldsUpNothingAndTimesOut) {
    server.hold("/slow");
    {
        WebClient leaving;
        leaving.get(server.origin() + "/slow", [](const WebReply&) { FAIL() << "it was dropped"; });
        // Waiting until the server has the request makes sure that the client is destroyed with it
        // truly under way, not merely queued.
        ASSERT_TRUE(server.awaitRequests("/slow", 1));
        leaving.poll();
        EXPECT_EQ(leaving.pending(), 1U);
    }
    WebClient impatient(50ms);
    std::string error;
    impatient.get(server.origin() + "/slow", [&](const WebReply& reply) { error = reply.error; });
    settle(impatient);
    EXPECT_THAT(error, HasSubstr("Timeout"));
}

TEST_F(WebClientTest, AHandlerThatThrowsIsLoggedAndTheOthersStillRun) {
    std::string logged;
    setErrorListener([&](std::string_view error) { logged = error; });
    web.get("", [](const WebReply&) { throw std::runtime_error("oops"); });
    EXPECT_EQ(fetch(server.origin()).status, 404);
    // The listener refers to a local string, so it must be removed before the test ends.
    setErrorListener({});
    EXPECT_THAT(logged, HasSubstr("oops"));
}

// On a thread of its own, and in the frame as a build without threads does.
TEST_F(WebClientTest, DecodesAPictureAndRefusesWhatIsNone) {
    const std::string flag = flagOf("PL").value();
    std::string enormous = flag;
    // In a PNG, bytes 16 to 19 hold the width, highest first. A 1 in byte 17 adds 65,536 to the
    // flag's 320, so a tiny file claims to be 65,856 pixels wide.
    enormous[17] = 1;
    for (const auto where : {PictureDecoder::Where::OnAThread, PictureDecoder::Where::InTheFrame}) {
        WebClient decoding(WebClient::kTimeout, where);
        server.answer("/flag", {200, flag});
        const auto texture = tapmoor::fetch(decoding, server.origin() + "/flag", &Web::getImage).texture;
        ASSERT_TRUE(texture);
        ASSERT_EQ(std::pair(texture->width, texture->height), std::pair(320, 240));
        // Row 160, column 160 of a picture 240 rows high. The top byte of a pixel is its opacity
        // and the next its red, so more than 0xFFC00000 means fully opaque with red of at least
        // 0xC0.
        const std::uint32_t lowerHalf = texture->pixels.at(160 * 320 + 160);
        EXPECT_GT(lowerHalf, 0xFFC00000U) << "opaque and red";
        EXPECT_LT(lowerHalf & 0xFFFFU, 0x2000U);

        for (const std::string& body : {std::string("<html>"), std::string(), flag.substr(0, 200), enormous}) {
            server.answer("/flag", {200, body});
            const WebReply reply = tapmoor::fetch(decoding, server.origin() + "/flag", &Web::getImage);
            EXPECT_FALSE(reply.ok() || reply.texture);
        }
        // The body is a good picture, but the status decides: the error must be about the 404 and
        // not about decoding.
        server.answer("/flag", {404, flag});
        EXPECT_EQ(tapmoor::fetch(decoding, server.origin() + "/flag", &Web::getImage).error, "HTTP status 404");
        EXPECT_EQ(decoding.pending(), 0U);
    }
}

}  // namespace
}  // namespace tapmoor

namespace tapmoor {
namespace {

// Stands still until a test moves it. The client has to see those moves, so it must not outlive
// the clock.
struct SetClock : Clock {
    Instant now() const override { return time; }
    Instant time = SystemClock().now();
};

TEST(Backoff, LeavesAFailingServiceAloneTwiceAsLongAfterEachFailureUpToAMinuteUntilItAnswers) {
    const Instant start = SystemClock().now();
    const auto at = [&](double seconds) {
        return start + std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(seconds));
    };
    const WebReply down{.status = 0, .error = "Couldn't connect to server"};
    const WebReply broken{.status = 502, .error = "HTTP status 502"};
    const WebReply missing{.status = 404, .error = "HTTP status 404"};
    const WebReply fine{.status = 200};
    // Scheme, host and port tell services apart; path and query do not count, so a failure under
    // /pipe/ also holds back /db/ on the same port.
    const Backoff::Service service = Backoff::serviceOf("http://127.0.0.1:8080/pipe/?x=1");
    EXPECT_EQ(service, Backoff::serviceOf("http://127.0.0.1:8080/db/Poland.json"));
    EXPECT_NE(service, Backoff::serviceOf("http://127.0.0.1:8081/pipe/"));

    // Each failure at the time that the one before it let the service be asked again.
    const struct {
        const WebReply& reply;
        double at;
        double leftAloneFor;
    } replies[] = {
        {down, 0, 1},      {down, 1, 2},   {broken, 3, 4},  {down, 7, 8},   {down, 15, 16},
        {down, 31, 32},    {down, 63, 60}, {down, 123, 60}, {fine, 183, 0}, {down, 183, 1},
        {missing, 184, 0}, {down, 184, 1}, {down, 185, 2},
    };
    Backoff backoff;
    for (const auto& [reply, time, pause] : replies) {
        ASSERT_TRUE(backoff.mayAsk(service, at(time))) << time;
        backoff.replied(service, reply, at(time));
        // A hundredth of a second before the pause ends the service is still refused. Where the
        // pause is 0, nothing is held back and asking is allowed.
        EXPECT_EQ(backoff.mayAsk(service, at(time + pause - 0.01)), pause == 0) << time;
        EXPECT_TRUE(backoff.mayAsk(service, at(time + pause))) << time;
        EXPECT_TRUE(backoff.mayAsk(Backoff::serviceOf("http://127.0.0.1:1/"), at(time))) << "another service";
    }
    // A clock set back asks at once.
    EXPECT_FALSE(backoff.mayAsk(service, at(186)));
    // The last failure, at 185, holds until 187, so 186 is refused. 184.5 lies before that
    // failure; without this rule, a clock set back an hour would lengthen the pause by an hour.
    EXPECT_TRUE(backoff.mayAsk(service, at(184.5)));
}

TEST(Backoff, ARequestToAServiceLeftAloneIsNotSentAndFailsAsNoConnectionDoes) {
    LoopbackServer server;
    SetClock clock;
    WebClient web(clock);
    const std::string url = server.origin() + "/pipe/";
    const std::string tooLarge((1 << 20) + 1, 'x');
    // A status of 500 or more, and a reply over the cap, are failures; a 404 is the service's answer.
    for (const HttpReply& failing : {HttpReply{503, "busy"}, HttpReply{200, tooLarge}}) {
        server.answer("/pipe/", failing);
        const std::size_t before = server.requests().size();
        EXPECT_FALSE(fetch(web, url, &Web::get).ok());
        const WebReply refused = fetch(web, url, &Web::get);
        EXPECT_EQ(refused.status, 0);
        EXPECT_EQ(refused.error, WebClient::kLeftAlone);
        // Only the first of the two requests reached the server; the second was answered by the
        // client itself.
        EXPECT_EQ(server.requests().size(), before + 1);

        // The longest pause is enough whatever the current one is. Both requests after it are
        // sent, making three, and the 404 also clears the failure before the next round.
        clock.time += Backoff::kLongestPause;
        server.answer("/pipe/", {404, "none"});
        EXPECT_EQ(fetch(web, url, &Web::get).status, 404);
        EXPECT_EQ(fetch(web, url, &Web::get).status, 404);
        EXPECT_EQ(server.requests().size(), before + 3);
    }
}

}  // namespace
}  // namespace tapmoor
