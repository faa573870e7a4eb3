#pragma once

#include <cstdint>
#include <span>
#include <unordered_set>
#include <vector>

namespace engine::ui::internal {

// Where lookups can start to act: at some glyphs whatever follows them, at others only when a
// given glyph comes next (a ligature's second component, a context's second glyph).
struct LookupStarts {
    explicit LookupStarts(std::size_t glyphCount) : Alone(glyphCount, false) {}
    static std::uint32_t Key(std::uint32_t first, std::uint32_t second) { return first << 16 | second; }
    bool StartsAt(std::uint32_t glyph) const { return glyph < Alone.size() && Alone[glyph]; }
    bool StartsAt(std::uint32_t first, std::uint32_t second) const {
        return StartsAt(first) || Pairs.count(Key(first, second)) != 0;
    }
    void AddAlone(std::uint16_t glyph) {
        if (glyph < Alone.size()) Alone[glyph] = true;
    }
    // Past a bound on the pairs kept, the first glyph is taken to start with any glyph next.
    void AddWith(std::uint16_t first, const std::vector<std::uint16_t>& followers);

    std::vector<bool> Alone;  // by glyph id; ids beyond its size are ignored
    std::unordered_set<std::uint32_t> Pairs;
};

// A font's glyph substitution (GSUB) or glyph positioning (GPOS) table, read for what its
// lookups can touch. Every read is checked against the table's end: a damaged table answers
// false, never reads past its bytes.
class LayoutTable {
public:
    // `positioning`: the bytes are a GPOS table, else a GSUB table. The bytes must outlive it.
    LayoutTable(std::span<const std::uint8_t> bytes, bool positioning)
        : _bytes(bytes), _positioning(positioning) {}

    // Adds where the lookup can start to act: the first glyph each of its subtables matches,
    // with the glyph that must follow it where the subtable needs one. (A contextual lookup
    // acts on later glyphs only after it matched its first ones; where it looks back, at what
    // came before, is not read: it may start there.) False when the table is damaged or holds
    // a kind of subtable this reader does not know.
    bool MarkStarts(unsigned lookup, LookupStarts& starts) const;

    // A positioning lookup that kerns by pairs: it moves only the first glyph of two adjacent
    // ones and leaves the second free to start the next pair, and it skips no base glyph.
    bool IsPairKerning(unsigned lookup) const;

private:
    std::span<const std::uint8_t> _bytes;
    bool _positioning;
};

}  // namespace engine::ui::internal
