#include "online/country_total.h"

#include <algorithm>
#include <limits>

namespace tapmoor {
namespace {

constexpr float kSecondsBetweenReads = 1;

}  // namespace

CountryTotal::CountryTotal(std::string address, Web& web, const Label& textCountry, std::function<void()> onRead)
    : address_(std::move(address)), web_(web), textCountry_(textCountry), onRead_(std::move(onRead)) {}

int CountryTotal::clicks() const {
    return static_cast<int>(std::min<std::int64_t>(others_ + counted_, std::numeric_limits<int>::max()));
}

void CountryTotal::update(float dt) {
    if (untilNextRead_ > 0) untilNextRead_ -= dt;
    if (untilNextRead_ <= 0 && !reading_ && !address_.empty()) read();
}

void CountryTotal::read() {
    reading_ = true;
    untilNextRead_ = kSecondsBetweenReads;
    web_.get(address_, [this, storedBeforeRead = stored_](const WebReply& reply) {
        reading_ = false;
        if (!reply.ok() || !readCountryRecord(reply.body, textCountry_.text(), read_)) return;
        merge(read_, storedBeforeRead);
        writeIfDue();
        onRead_();
    });
}

void CountryTotal::merge(const CountryRecord& record, std::int64_t storedBeforeRead) {
    // A read that crossed our writes may bring any one of them back; its taps must not be added a second time.
    const std::int64_t ownTaps = record.clicks - others_;
    if (ownTaps >= storedBeforeRead && ownTaps <= sent_) {
        stored_ = std::max(stored_, ownTaps);
    } else {
        others_ = record.clicks - storedBeforeRead;
    }
    userName_ = record.userName;
    everRead_ = true;
}

void CountryTotal::write() {
    writeWanted_ = true;
    writeIfDue();
}

void CountryTotal::writeIfDue() {
    if (!writeWanted_ || !everRead_ || writing_) return;
    writeWanted_ = false;
    writing_ = true;
    sent_ = counted_;
    web_.putJson(address_, toJson(CountryRecord{userName_, clicks()}), [this](const WebReply& reply) {
        writing_ = false;
        if (reply.ok()) {
            stored_ = sent_;
        } else if (reply.status != 0) {
            // It was refused. After a network error, by contrast, it may have been stored all the same.
            sent_ = stored_;
        }
        writeIfDue();
    });
}

}  // namespace tapmoor
