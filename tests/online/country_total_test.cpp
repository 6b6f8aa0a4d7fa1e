// The orders in which reads, writes and taps can cross, played out one reply at a time.

#include "online/country_total.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>

namespace tapmoor {
namespace {

const WebReply kStored{200};
const WebReply kRefused{500, "HTTP status 500"};
const WebReply kTimedOut{0, "time-out"};

// Acts as the web for the total under test. A read or write only parks its reply handler here, so
// nothing arrives until a test calls answer, and the test alone sets the order of the replies.
class CountryTotalTest : public testing::Test, private Web {
protected:
    void tap(int times) {
        for (int count = 0; count < times; ++count) {
            total.countTap();
            total.write();
        }
    }
    void sendRead() { total.update(1); }
    void answerRead(int clicks) { answer(reads, {200, "", toJson(CountryRecord{"Poland", clicks})}); }
    void read(int clicks) {
        sendRead();
        answerRead(clicks);
    }
    static void answer(std::deque<ReplyHandler>& pending, const WebReply& reply) {
        ASSERT_EQ(pending.size(), 1U);
        // The handler leaves the queue before it runs, since it may send the next write and push
        // onto this same queue.
        const ReplyHandler done = std::move(pending.front());
        pending.pop_front();
        done(reply);
    }

    std::deque<ReplyHandler> reads;
    std::deque<ReplyHandler> writes;
    std::vector<int> written;
    SceneObject object{"country", nullptr};
    // Declared after object, which its arguments use and which therefore has to be built first.
    CountryTotal total{"Poland.json", *this, object.add<Label>(), [] {}};

private:
    void get(const std::string& /*url*/, ReplyHandler done) override { reads.push_back(std::move(done)); }
    void getImage(const std::string& /*url*/, ReplyHandler /*done*/) override {}
    void putJson(const std::string& /*url*/, std::string json, ReplyHandler done) override {
        written.push_back(readCountryRecord(json, "").value().clicks);
        writes.push_back(std::move(done));
    }
};

TEST_F(CountryTotalTest, OneWriteIsUnderWayAndTheNewestFollows) {
    read(100);
    tap(5);
    answer(writes, kStored);
    answer(writes, kStored);
    EXPECT_EQ(written, (std::vector{101, 105}));
}

TEST_F(CountryTotalTest, AReadThatCrossesWritesNeitherDropsNorDoublesTaps) {
    read(100);
    for (const int seen : {0, 1, 3}) {
        // In the first pass the total is 100 when the read leaves. The taps write 101, then 103
        // once that is stored, and two more wait as 105. A reply of 100, 101 or 103 would each
        // have to give 105.
        const int before = total.clicks();
        sendRead();
        tap(3);
        answer(writes, kStored);
        tap(2);
        answerRead(before + seen);
        EXPECT_EQ(total.clicks(), before + 5) << "the read saw " << seen << " of our taps";
        answer(writes, kStored);
        answer(writes, kStored);
    }
}

TEST_F(CountryTotalTest, OtherPlayersTapsAreTakenOverAndUnwrittenOnesAdded) {
    read(100);
    tap(1);
    answer(writes, kStored);
    read(200);
    EXPECT_EQ(total.clicks(), 200);

    tap(1);
    answer(writes, kRefused);
    // A refused write didn't arrive, so its tap goes on top of whatever is read: 201 gives 202,
    // and 50 gives 51.
    read(201);
    EXPECT_EQ(total.clicks(), 202);
    read(50);
    EXPECT_EQ(total.clicks(), 51);
}

TEST_F(CountryTotalTest, AWriteThatTimedOutCountsOnceWhetherOrNotItArrived) {
    read(100);
    tap(1);
    answer(writes, kTimedOut);
    // 100 lacks the tap, so it is added; 101 may hold it, so it isn't added again. Then it is
    // settled, and 300 stays 300.
    for (const int stored : {100, 101, 101}) {
        read(stored);
        EXPECT_EQ(total.clicks(), 101);
    }
    read(300);
    EXPECT_EQ(total.clicks(), 300);
}

TEST_F(CountryTotalTest, TheCountStopsAtTheLargestInt) {
    constexpr int kLargest = std::numeric_limits<int>::max();
    // Taps before the first read are held back: the first write is already 2147483646 + 3, stopped
    // at 2147483647.
    tap(3);
    read(kLargest - 1);
    answer(writes, kStored);
    read(kLargest);
    tap(1);
    EXPECT_EQ(written, (std::vector{kLargest, kLargest}));
}

}  // namespace
}  // namespace tapmoor
