// A clock that a handler starts and a step of the frame advances.
#pragma once

namespace tapmoor {

struct Timer {
    bool running = false;
    float seconds = 0;

    /// A timer that is running already runs on.
    void start() { running = true; }
    void reset() { *this = {}; }
    /// No time has been counted yet, which is what a debounced button waits for.
    bool atZero() const { return seconds == 0; }

    /// Counts the frame if the timer is running, and says whether it is.
    bool advance(float dt) {
        if (running) seconds += dt;
        return running;
    }
    /// Counts the frame; true in the one frame that reaches the limit, which also resets the timer.
    bool expires(float dt, float limit) {
        if (!advance(dt) || seconds < limit) return false;
        reset();
        return true;
    }
};

}  // namespace tapmoor
