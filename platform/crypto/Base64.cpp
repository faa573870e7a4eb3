#include "platform/crypto/Base64.h"

#include <array>

namespace platform {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr int8_t Invalid = -1;
constexpr int8_t Padding = -2;
constexpr int8_t Blank = -3;

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> table{};
    for (auto& entry : table) entry = Invalid;
    for (std::size_t i = 0; i < Alphabet.size(); ++i)
        table[static_cast<uint8_t>(Alphabet[i])] = static_cast<int8_t>(i);
    table['='] = Padding;
    for (char c : {' ', '\t', '\r', '\n'}) table[static_cast<uint8_t>(c)] = Blank;
    return table;
}

constexpr std::array<int8_t, 256> DecodeTable = MakeDecodeTable();

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) out += Alphabet[(group >> shift) & 0x3f];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t group = uint32_t{bytes[i]} << 16;
        if (rest == 2) group |= uint32_t{bytes[i + 1]} << 8;
        out += Alphabet[(group >> 18) & 0x3f];
        out += Alphabet[(group >> 12) & 0x3f];
        out += rest == 2 ? Alphabet[(group >> 6) & 0x3f] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int filled = 0;   // sextets in the current group, padding included
    int padding = 0;  // "=" seen so far; after one, only "=" within the group and blanks may follow
    for (char c : text) {
        const int8_t value = DecodeTable[static_cast<uint8_t>(c)];
        if (value == Blank) continue;
        if (value == Invalid) return std::nullopt;
        if (value == Padding) {
            // "=" may only fill the last one or two places of a group.
            if (filled < 2) return std::nullopt;
            ++padding;
            group <<= 6;
        } else {
            if (padding > 0) return std::nullopt;
            group = (group << 6) | static_cast<uint32_t>(value);
        }
        if (++filled == 4) {
            out.push_back(static_cast<uint8_t>(group >> 16));
            if (padding < 2) out.push_back(static_cast<uint8_t>(group >> 8));
            if (padding < 1) out.push_back(static_cast<uint8_t>(group));
            group = 0;
            filled = 0;
        }
    }
    if (filled != 0) return std::nullopt;
    return out;
}

}  // namespace platform
