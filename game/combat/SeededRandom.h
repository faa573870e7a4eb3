#pragma once

#include <random>

namespace game {

// A pseudo-random generator started from a seed, so a level position always draws the same
// sequence. Handed to combat objects in their set-up arguments.
class SeededRandom {
public:
    explicit SeededRandom(int seed) : _engine(static_cast<std::mt19937::result_type>(seed)) {}

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Next(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(_engine);
    }

private:
    std::mt19937 _engine;
};

}  // namespace game
