#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace engine {

// The game's random number source: the draws that nothing seeds on purpose (which enemy, which
// spawn point, which click sound) all come from here. The engine owns one, seeded from its
// settings or, without a seed, from the system, so that a run given the same seed and the
// same input draws the same numbers.
class Random {
public:
    // A fresh seed from the system when `seed` is empty.
    explicit Random(std::optional<std::uint32_t> seed = std::nullopt);
    ~Random();
    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

    // The instance game code draws from. Aborts when the engine has set none.
    static Random& Current();
    static void SetCurrent(Random* random);

    // An integer in [min, max); min when the range is empty.
    int Range(int min, int max);
    // A number in [min, max], both ends included; min when max is not above it.
    float Range(float min, float max);
    // For the standard distributions.
    std::mt19937& Generator() { return _generator; }

private:
    std::mt19937 _generator;
};

}  // namespace engine
