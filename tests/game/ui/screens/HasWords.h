#pragma once

#include <cctype>
#include <string>

namespace game::test {

// A text a player reads as words, in any script: numbers, prices and signs ("$120", "<", the
// symbols of U+2000 to U+2BFF such as arrows and stars) need no translation.
inline bool HasWords(const std::string& text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (std::isalpha(c)) return true;
        if (c < 0x80 || (c & 0xC0) == 0x80) continue;
        const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
        const bool symbol = c == 0xE2 && next >= 0x80 && next <= 0xAF;
        if (!symbol) return true;
    }
    return false;
}

}  // namespace game::test
