// The game's dice.
#pragma once

namespace tapmoor {

class Random {
public:
    virtual ~Random() = default;
    /// `max` is excluded: a roll of 1 to 99 is integer(1, 100).
    virtual int integer(int min, int max) = 0;
    /// Both ends are included.
    virtual float real(float min, float max) = 0;
};

}  // namespace tapmoor
