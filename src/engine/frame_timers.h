// Timed routines, counted in frame time.
#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/log.h"
#include "platform/services.h"

namespace tapmoor {

/// A routine that arms itself again from its own run, as a refresh does, allocates nothing once the game runs.
class FrameTimers : public Timers {
public:
    FrameTimers() {
        waiting_.reserve(kRoomFor);
        due_.reserve(kRoomFor);
    }

    void after(float seconds, std::function<void()> routine) override {
        const double time = now_ + seconds;
        // After those due at the same time: they run in the order in which they were asked for.
        const auto place = std::upper_bound(waiting_.begin(), waiting_.end(), time,
                                            [](double when, const Waiting& other) { return when < other.time; });
        waiting_.insert(place, {time, std::move(routine)});
    }

    void advance(float dt) {
        now_ += dt;
        // Those that are due are taken out first: what they start waits for a later frame, however short its delay.
        const auto firstNotDue =
            std::find_if(waiting_.begin(), waiting_.end(), [this](const Waiting& next) { return next.time > now_; });
        due_.assign(std::make_move_iterator(waiting_.begin()), std::make_move_iterator(firstNotDue));
        waiting_.erase(waiting_.begin(), firstNotDue);
        for (const Waiting& next : due_) guarded("timed routine", next.routine);
        due_.clear();
    }

private:
    /// More than the game ever has waiting at once.
    static constexpr std::size_t kRoomFor = 16;

    struct Waiting {
        double time;
        std::function<void()> routine;
    };

    double now_ = 0;
    /// In the order in which they fall due.
    std::vector<Waiting> waiting_;
    std::vector<Waiting> due_;
};

}  // namespace tapmoor
