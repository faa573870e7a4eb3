#pragma once

#include <limits>

namespace kernel {

// Coins, rewards, prices and level positions stop at the limits of int instead of wrapping: a
// balance at the top stays at the top, never turns negative.
class SaturatingInt {
public:
    SaturatingInt() = delete;

    static constexpr int Add(int a, int b) {
        int sum = 0;
        if (!__builtin_add_overflow(a, b, &sum)) return sum;
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    static constexpr int Subtract(int a, int b) {
        int difference = 0;
        if (!__builtin_sub_overflow(a, b, &difference)) return difference;
        return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    static constexpr int Multiply(int a, int b) {
        int product = 0;
        if (!__builtin_mul_overflow(a, b, &product)) return product;
        return (a < 0) == (b < 0) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
};

}  // namespace kernel
