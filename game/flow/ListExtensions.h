#pragma once

#include <random>
#include <vector>

#include "engine/math/Random.h"

namespace game {

// List helpers the game shares. "Default" is T{}: none for a pointer, 0 for a number.
class ListExtensions {
public:
    ListExtensions() = delete;

    // 0, 1, ..., number - 1; nothing for 0 or less.
    static std::vector<int> Enumerate(int number) {
        std::vector<int> numbers;
        for (int i = 0; i < number; ++i) numbers.push_back(i);
        return numbers;
    }

    // An element drawn uniformly; default for an empty list, without drawing.
    template <typename T, typename Generator>
    static T Random(const std::vector<T>& list, Generator& random) {
        if (list.empty()) return T{};
        std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
        return list[pick(random)];
    }
    template <typename T>
    static T Random(const std::vector<T>& list) {
        return Random(list, engine::Random::Current().Generator());
    }

    // list[index mod count]; default for an empty list.
    template <typename T>
    static T GetLooped(const std::vector<T>& list, int index) {
        if (list.empty()) return T{};
        const int count = static_cast<int>(list.size());
        return list[((index % count) + count) % count];
    }

    // The level order: the main list once, then the looped list over and over; 0 (default)
    // when the main list is empty, or past it when the looped one is.
    template <typename T>
    static T GetLooped(const std::vector<T>& list, const std::vector<T>& loopedList, int index) {
        if (list.empty()) return T{};
        if (index < 0) index = 0;
        if (index < static_cast<int>(list.size())) return list[index];
        return GetLooped(loopedList, index - static_cast<int>(list.size()));
    }
};

}  // namespace game
