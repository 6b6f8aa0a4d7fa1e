// The save store: loads every key at the start, and writes them all back about twice a second.
#pragma once

#include "platform/handlers.h"
#include "platform/services.h"
#include "save/key_table.h"

namespace tapmoor {

class saver {
public:
    saver(const SavedRecords& records, Services& services, const References& scene, const Handlers& handlers);

    void start();
    void update(float dt);
    /// Writes and flushes now.
    void save();

private:
    void deleteSaver();

    const clickBox& box_;
    Services& services_;
    Slider& taskSlider_;
    RetiredValues retired_;
    std::vector<SavedKey> keys_;
    float timerSaver_ = 0;
};

}  // namespace tapmoor
