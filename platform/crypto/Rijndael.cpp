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

// A round on precomputed tables: one lookup per byte gives the byte's S-box value already
// multiplied into its column by the mix step. A column is a 32-bit word whose low byte is row
// 0; table k is table 0 turned k rows down.
using Table = std::array<uint32_t, 256>;

constexpr uint32_t Column(uint8_t r0, uint8_t r1, uint8_t r2, uint8_t r3) {
    return uint32_t{r0} | uint32_t{r1} << 8 | uint32_t{r2} << 16 | uint32_t{r3} << 24;
}

constexpr uint32_t TurnDown(uint32_t column, int rows) {
    return rows == 0 ? column : (column << (8 * rows)) | (column >> (32 - 8 * rows));
}

struct RoundTables {
    std::array<Table, 4> Forward{};  // S-box, then the mix's column (2, 1, 1, 3)
    std::array<Table, 4> Inverse{};  // inverse S-box, then the inverse mix's (14, 9, 13, 11)
};

constexpr RoundTables MakeRoundTables() {
    RoundTables tables;
    for (int i = 0; i < 256; ++i) {
        const uint8_t s = Boxes.Forward[i];
        const uint8_t v = Boxes.Inverse[i];
        const uint32_t forward = Column(Multiply(s, 2), s, s, Multiply(s, 3));
        const uint32_t inverse = Column(Multiply(v, 14), Multiply(v, 9), Multiply(v, 13), Multiply(v, 11));
        for (int k = 0; k < 4; ++k) {
            tables.Forward[k][i] = TurnDown(forward, k);
            tables.Inverse[k][i] = TurnDown(inverse, k);
        }
    }
    return tables;
}

constexpr RoundTables Tables = MakeRoundTables();

constexpr uint8_t ByteOf(uint32_t column, int row) {
    return static_cast<uint8_t>(column >> (8 * row));
}

using State = std::array<uint32_t, Columns>;

// The block's bytes in input order: byte 4*c + r is row r of column c.
State Load(const uint8_t* bytes) {
    State state;
    for (int c = 0; c < Columns; ++c)
        state[c] = Column(bytes[4 * c], bytes[4 * c + 1], bytes[4 * c + 2], bytes[4 * c + 3]);
    return state;
}

void Store(const State& state, uint8_t* bytes) {
    for (int c = 0; c < Columns; ++c)
        for (int r = 0; r < 4; ++r) bytes[4 * c + r] = ByteOf(state[c], r);
}

class BlockCipher {
public:
    explicit BlockCipher(std::span<const uint8_t, RijndaelKeySize> key) {
        std::array<uint8_t, RoundKeyBytes> bytes{};
        std::memcpy(bytes.data(), key.data(), key.size());
        uint8_t rcon = 1;
        for (int i = KeyWords; i < Columns * (Rounds + 1); ++i) {
            std::array<uint8_t, 4> word;
            std::memcpy(word.data(), &bytes[4 * (i - 1)], 4);
            if (i % KeyWords == 0) {
                word = {static_cast<uint8_t>(Boxes.Forward[word[1]] ^ rcon), Boxes.Forward[word[2]],
                        Boxes.Forward[word[3]], Boxes.Forward[word[0]]};
                rcon = XTime(rcon);
            } else if (i % KeyWords == 4) {
                for (auto& b : word) b = Boxes.Forward[b];
            }
            for (int b = 0; b < 4; ++b) bytes[4 * i + b] = bytes[4 * (i - KeyWords) + b] ^ word[b];
        }
        for (int round = 0; round <= Rounds; ++round) {
            _encryptKeys[round] = Load(&bytes[round * RijndaelBlockSize]);
            // Decryption runs the rounds in the same shape as encryption, the inverse mix
            // before the key: the inner round keys go through the inverse mix too.
            _decryptKeys[round] = _encryptKeys[round];
            if (round == 0 || round == Rounds) continue;
            for (uint32_t& column : _decryptKeys[round]) {
                const auto& t = Tables.Inverse;
                column = t[0][Boxes.Forward[ByteOf(column, 0)]] ^ t[1][Boxes.Forward[ByteOf(column, 1)]] ^
                         t[2][Boxes.Forward[ByteOf(column, 2)]] ^ t[3][Boxes.Forward[ByteOf(column, 3)]];
            }
        }
    }

    void Encrypt(Block& block) const {
        State state = Load(block.data());
        AddKey(state, _encryptKeys[0]);
        const auto& t = Tables.Forward;
        for (int round = 1; round < Rounds; ++round) {
            State next;
            // Row r of the output column c comes from column c + shift(r): the row shift.
            for (int c = 0; c < Columns; ++c)
                next[c] = t[0][ByteOf(state[c], 0)] ^ t[1][ByteOf(state[(c + RowShift[1]) % Columns], 1)] ^
                          t[2][ByteOf(state[(c + RowShift[2]) % Columns], 2)] ^
                          t[3][ByteOf(state[(c + RowShift[3]) % Columns], 3)] ^ _encryptKeys[round][c];
            state = next;
        }
        State last;
        for (int c = 0; c < Columns; ++c)
            last[c] = Column(Boxes.Forward[ByteOf(state[c], 0)],
                             Boxes.Forward[ByteOf(state[(c + RowShift[1]) % Columns], 1)],
                             Boxes.Forward[ByteOf(state[(c + RowShift[2]) % Columns], 2)],
                             Boxes.Forward[ByteOf(state[(c + RowShift[3]) % Columns], 3)]) ^
                      _encryptKeys[Rounds][c];
        Store(last, block.data());
    }

    void Decrypt(Block& block) const {
        State state = Load(block.data());
        AddKey(state, _decryptKeys[Rounds]);
        const auto& t = Tables.Inverse;
        // The inverse row shift: row r of the output column c comes from column c - shift(r).
        auto from = [](int c, int r) { return (c + Columns - RowShift[r]) % Columns; };
        for (int round = Rounds - 1; round > 0; --round) {
            State next;
            for (int c = 0; c < Columns; ++c)
                next[c] = t[0][ByteOf(state[c], 0)] ^ t[1][ByteOf(state[from(c, 1)], 1)] ^
                          t[2][ByteOf(state[from(c, 2)], 2)] ^ t[3][ByteOf(state[from(c, 3)], 3)] ^
                          _decryptKeys[round][c];
            state = next;
        }
        State last;
        for (int c = 0; c < Columns; ++c)
            last[c] = Column(Boxes.Inverse[ByteOf(state[c], 0)], Boxes.Inverse[ByteOf(state[from(c, 1)], 1)],
                             Boxes.Inverse[ByteOf(state[from(c, 2)], 2)],
                             Boxes.Inverse[ByteOf(state[from(c, 3)], 3)]) ^
                      _decryptKeys[0][c];
        Store(last, block.data());
    }

private:
    static void AddKey(State& state, const State& key) {
        for (int c = 0; c < Columns; ++c) state[c] ^= key[c];
    }

    std::array<State, Rounds + 1> _encryptKeys{};
    std::array<State, Rounds + 1> _decryptKeys{};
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
