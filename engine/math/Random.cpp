/*
 * Holds a non-owning pointer to the current generator and draws ranged numbers from each
 * instance's own engine.
 */
#include "engine/math/Random.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

Random* current = nullptr;

}  // namespace

Random::Random(std::optional<std::uint32_t> seed) : _generator(seed ? *seed : std::random_device{}()) {}

Random::~Random() {
    // Destroying an instance that is not current leaves the current one set.
    if (current == this) current = nullptr;
}

Random& Random::Current() {
    if (!current) {
        std::fputs("engine::Random::Current(): no Random has been set\n", stderr);
        std::abort();
    }
    return *current;
}

void Random::SetCurrent(Random* random) {
    current = random;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(_generator);
}

float Random::Range(float min, float max) {
    // The negated test also returns min when either bound is NaN.
    if (!(min < max)) return min;
    return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(_generator);
}

}  // namespace engine
