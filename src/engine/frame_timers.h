// Timed routines, counted in frame time.
#pragma once

#include <map>

#include "platform/log.h"
#include "platform/services.h"

namespace tapmoor {

class FrameTimers : public Timers {
public:
    void after(float seconds, std::function<void()> routine) override {
        waiting_.emplace(now_ + seconds, std::move(routine));
    }

    void advance(float dt) {
        now_ += dt;
        // Those that are due are taken out first: what they start waits for a later frame, however short its delay.
        decltype(waiting_) due;
        while (!waiting_.empty() && waiting_.begin()->first <= now_) due.insert(waiting_.extract(waiting_.begin()));
        for (const auto& [time, routine] : due) guarded("timed routine", routine);
    }

private:
    double now_ = 0;
    std::multimap<double, std::function<void()>> waiting_;
};

}  // namespace tapmoor
