// One country record in the cloud database, kept in step with the taps that are counted here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "online/records.h"
#include "platform/web.h"
#include "platform/widgets.h"

namespace tapmoor {

/// The database only replaces whole records. So nothing is written before a good read, one write is under way at a
/// time, and each read is merged with the taps that it can't have seen.
class CountryTotal {
public:
    /// With no address it stays offline. `textCountry` names a record that the database doesn't have yet.
    CountryTotal(std::string address, Web& web, const Label& textCountry, std::function<void()> onRead);

    /// Reads the record once a second, unless a read is pending.
    void update(float dt);
    void countTap() { ++counted_; }
    /// Sends the record now, or as soon as it may be.
    void write();

    int clicks() const;

private:
    void read();
    void merge(const CountryRecord& record, std::int64_t storedBeforeRead);
    void writeIfDue();

    std::string address_;
    Web& web_;
    const Label& textCountry_;
    std::function<void()> onRead_;

    std::string userName_;
    /// The last reply read, kept so that its name's room serves the next.
    CountryRecord read_;
    /// The total without this run's taps. A record that has not been read stands at 1.
    std::int64_t others_ = 1;
    /// This run's taps: all of them, those that may have reached the database, and those that surely have.
    std::int64_t counted_ = 0;
    std::int64_t sent_ = 0;
    std::int64_t stored_ = 0;

    float untilNextRead_ = 0;
    bool reading_ = false;
    bool everRead_ = false;
    bool writing_ = false;
    bool writeWanted_ = false;
};

}  // namespace tapmoor
