// Dice that can be loaded, a range at a time.
#pragma once

#include <deque>
#include <map>
#include <optional>

#include "engine/system.h"

namespace tapmoor {

class ScriptedRandom : public Random {
public:
    explicit ScriptedRandom(std::uint64_t seed) : fair_(seed) {}

    /// Draws from that range give `values` in turn, then always `then`, or are random again.
    void load(float min, float max, std::deque<float> values, std::optional<float> then) {
        scripts_[{min, max}] = {std::move(values), then};
    }

    int integer(int min, int max) override {
        const std::optional<float> loaded = next(static_cast<float>(min), static_cast<float>(max));
        return loaded ? static_cast<int>(*loaded) : fair_.integer(min, max);
    }

    float real(float min, float max) override {
        const std::optional<float> loaded = next(min, max);
        return loaded ? *loaded : fair_.real(min, max);
    }

private:
    struct Script {
        std::deque<float> values;
        std::optional<float> then;
    };

    std::optional<float> next(float min, float max) {
        const auto found = scripts_.find({min, max});
        if (found == scripts_.end()) return {};
        Script& script = found->second;
        if (script.values.empty()) return script.then;
        const float value = script.values.front();
        script.values.pop_front();
        return value;
    }

    SeededRandom fair_;
    std::map<std::pair<float, float>, Script> scripts_;
};

}  // namespace tapmoor
