#include "platform/crypto/Rijndael.h"

#include <array>
#include <cstring>

namespace platform {
namespace {

// Block of 8 columns (Nb = 8), key of 8 words (Nk = 8): 14 rounds.
constexpr int Columns = 8;
constexpr int KeyWords = 8;
constexpr int Rounds = 14;
constexpr int RoundKeyBytes = 4 * Columns * (Rounds + 1);

// Row r of the state moves left by these many columns when the block is 256 bits wide.
constexpr std::array<int, 4> RowShift = {0, 1, 3, 4};

constexpr uint8_t XTime(uint8_t x) {
    return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0x00));
}

constexpr uint8_t Multiply(uint8_t a, uint8_t b) {
    uint8_t product = 0;
    while (b != 0) {
        if (b & 1) product ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return product;
}

// Products by the inverse mix's constants, looked up rather than multiplied bit by bit:
// decryption spends most of its time in that step.
struct InverseMixTables {
    std::array<uint8_t, 256> By9{}, By11{}, By13{}, By14{};
};

constexpr InverseMixTables MakeInverseMixTables() {
    InverseMixTables tables;
    for (int i = 0; i < 256; ++i) {
        const auto value = static_cast<uint8_t>(i);
        tables.By9[i] = Multiply(value, 9);
        tables.By11[i] = Multiply(value, 11);
        tables.By13[i] = Multiply(value, 13);
        tables.By14[i] = Multiply(value, 14);
    }
    return tables;
}

constexpr InverseMixTables InverseMix = MakeInverseMixTables();

struct SBoxes {
    std::array<uint8_t, 256> Forward{};
    std::array<uint8_t, 256> Inverse{};
};

constexpr uint8_t RotateLeft(uint8_t x, int n) {
    return static_cast<uint8_t>((x << n) | (x >> (8 - n)));
}

// The S-box: multiplicative inverse in GF(2^8) followed by the affine map. p walks the powers
// of the generator 3 while q walks the powers of its inverse, so q is always p's inverse.
constexpr SBoxes MakeSBoxes() {
    SBoxes boxes;
    uint8_t p = 1;
    uint8_t q = 1;
    do {
        p = static_cast<uint8_t>(p ^ XTime(p));
        q = static_cast<uint8_t>(q ^ (q << 1));
        q = static_cast<uint8_t>(q ^ (q << 2));
        q = static_cast<uint8_t>(q ^ (q << 4));
        if (q & 0x80) q ^= 0x09;
        const uint8_t s = static_cast<uint8_t>(q ^ RotateLeft(q, 1) ^ RotateLeft(q, 2) ^ RotateLeft(q, 3) ^
                                               RotateLeft(q, 4) ^ 0x63);
        boxes.Forward[p] = s;
        boxes.Inverse[s] = p;
    } while (p != 1);
    boxes.Forward[0] = 0x63;
    boxes.Inverse[0x63] = 0;
    return boxes;
}

constexpr SBoxes Boxes = MakeSBoxes();

using Block = std::array<uint8_t, RijndaelBlockSize>;

// Bytes of the state are kept in input order: byte 4*c + r is row r of column c.
class BlockCipher {
public:
    explicit BlockCipher(std::span<const uint8_t, RijndaelKeySize> key) {
        std::memcpy(_roundKeys.data(), key.data(), key.size());
        uint8_t rcon = 1;
        for (int i = KeyWords; i < Columns * (Rounds + 1); ++i) {
            std::array<uint8_t, 4> word;
            std::memcpy(word.data(), &_roundKeys[4 * (i - 1)], 4);
            if (i % KeyWords == 0) {
                word = {static_cast<uint8_t>(Boxes.Forward[word[1]] ^ rcon), Boxes.Forward[word[2]],
                        Boxes.Forward[word[3]], Boxes.Forward[word[0]]};
                rcon = XTime(rcon);
            } else if (i % KeyWords == 4) {
                for (auto& b : word) b = Boxes.Forward[b];
            }
            for (int b = 0; b < 4; ++b) _roundKeys[4 * i + b] = _roundKeys[4 * (i - KeyWords) + b] ^ word[b];
        }
    }

    void Encrypt(Block& state) const {
        AddRoundKey(state, 0);
        for (int round = 1; round <= Rounds; ++round) {
            for (auto& b : state) b = Boxes.Forward[b];
            ShiftRows(state);
            if (round != Rounds) MixColumns(state);
            AddRoundKey(state, round);
        }
    }

    void Decrypt(Block& state) const {
        AddRoundKey(state, Rounds);
        for (int round = Rounds - 1; round >= 0; --round) {
            InvShiftRows(state);
            for (auto& b : state) b = Boxes.Inverse[b];
            AddRoundKey(state, round);
            if (round != 0) InvMixColumns(state);
        }
    }

private:
    void AddRoundKey(Block& state, int round) const {
        for (std::size_t i = 0; i < state.size(); ++i) state[i] ^= _roundKeys[round * RijndaelBlockSize + i];
    }

    static void ShiftRows(Block& state) {
        Block copy = state;
        for (int r = 1; r < 4; ++r)
            for (int c = 0; c < Columns; ++c) state[4 * c + r] = copy[4 * ((c + RowShift[r]) % Columns) + r];
    }

    static void InvShiftRows(Block& state) {
        Block copy = state;
        for (int r = 1; r < 4; ++r)
            for (int c = 0; c < Columns; ++c) state[4 * ((c + RowShift[r]) % Columns) + r] = copy[4 * c + r];
    }

    static void MixColumns(Block& state) {
        for (int c = 0; c < Columns; ++c) {
            uint8_t* col = &state[4 * c];
            const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
            col[0] = static_cast<uint8_t>(XTime(a0) ^ (XTime(a1) ^ a1) ^ a2 ^ a3);
            col[1] = static_cast<uint8_t>(a0 ^ XTime(a1) ^ (XTime(a2) ^ a2) ^ a3);
            col[2] = static_cast<uint8_t>(a0 ^ a1 ^ XTime(a2) ^ (XTime(a3) ^ a3));
            col[3] = static_cast<uint8_t>((XTime(a0) ^ a0) ^ a1 ^ a2 ^ XTime(a3));
        }
    }

    static void InvMixColumns(Block& state) {
        for (int c = 0; c < Columns; ++c) {
            uint8_t* col = &state[4 * c];
            const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
            const auto& m = InverseMix;
            col[0] = static_cast<uint8_t>(m.By14[a0] ^ m.By11[a1] ^ m.By13[a2] ^ m.By9[a3]);
            col[1] = static_cast<uint8_t>(m.By9[a0] ^ m.By14[a1] ^ m.By11[a2] ^ m.By13[a3]);
            col[2] = static_cast<uint8_t>(m.By13[a0] ^ m.By9[a1] ^ m.By14[a2] ^ m.By11[a3]);
            col[3] = static_cast<uint8_t>(m.By11[a0] ^ m.By13[a1] ^ m.By9[a2] ^ m.By14[a3]);
        }
    }

    std::array<uint8_t, RoundKeyBytes> _roundKeys{};
};

}  // namespace

std::vector<uint8_t> RijndaelEncryptCbc(std::span<const uint8_t, RijndaelKeySize> key,
                                        std::span<const uint8_t, RijndaelBlockSize> iv,
                                        std::span<const uint8_t> plaintext) {
    const BlockCipher cipher(key);
    const std::size_t pad = RijndaelBlockSize - plaintext.size() % RijndaelBlockSize;
    std::vector<uint8_t> out(plaintext.begin(), plaintext.end());
    out.insert(out.end(), pad, static_cast<uint8_t>(pad));

    Block chain;
    std::memcpy(chain.data(), iv.data(), chain.size());
    for (std::size_t offset = 0; offset < out.size(); offset += RijndaelBlockSize) {
        for (std::size_t i = 0; i < RijndaelBlockSize; ++i) chain[i] ^= out[offset + i];
        cipher.Encrypt(chain);
        std::memcpy(&out[offset], chain.data(), chain.size());
    }
    return out;
}

std::optional<std::vector<uint8_t>> RijndaelDecryptCbc(std::span<const uint8_t, RijndaelKeySize> key,
                                                       std::span<const uint8_t, RijndaelBlockSize> iv,
                                                       std::span<const uint8_t> ciphertext) {
    if (ciphertext.empty() || ciphertext.size() % RijndaelBlockSize != 0) return std::nullopt;
    const BlockCipher cipher(key);
    std::vector<uint8_t> out(ciphertext.size());

    Block previous;
    std::memcpy(previous.data(), iv.data(), previous.size());
    for (std::size_t offset = 0; offset < ciphertext.size(); offset += RijndaelBlockSize) {
        Block block;
        std::memcpy(block.data(), &ciphertext[offset], block.size());
        const Block encrypted = block;
        cipher.Decrypt(block);
        for (std::size_t i = 0; i < RijndaelBlockSize; ++i) out[offset + i] = block[i] ^ previous[i];
        previous = encrypted;
    }

    const uint8_t pad = out.back();
    if (pad == 0 || pad > RijndaelBlockSize) return std::nullopt;
    for (std::size_t i = out.size() - pad; i < out.size(); ++i)
        if (out[i] != pad) return std::nullopt;
    out.resize(out.size() - pad);
    return out;
}

}  // namespace platform
