#include "engine/ui/internal/LayoutTable.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace engine::ui::internal {
namespace {

constexpr std::uint16_t IGNORE_BASE_GLYPHS = 0x0002;
constexpr std::uint16_t PAIR_POSITIONING = 2;
constexpr std::uint16_t LIGATURE_SUBSTITUTION = 4;
// Beyond this many pairs, a glyph that starts a lookup with some following glyphs is taken to
// start it with any.
constexpr std::size_t MAX_START_PAIRS = 1 << 18;

// Reads of one lookup beyond which the table is taken as damaged: a sound font needs far
// fewer, and counts and ranges made up to loop for billions of steps stop here.
constexpr std::size_t MAX_READS = std::size_t{1} << 20;

// Big-endian reads that note, instead of reading, anything past the end.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::uint16_t U16(std::size_t at) {
        if (_damaged || ++_reads > MAX_READS) return Fail();
        if (at > _bytes.size() || _bytes.size() - at < 2) return Fail();
        return static_cast<std::uint16_t>(_bytes[at] << 8 | _bytes[at + 1]);
    }
    std::uint32_t U32(std::size_t at) {
        const std::uint32_t high = U16(at);
        return high << 16 | U16(at + 2);
    }
    std::uint16_t Fail() {
        _damaged = true;
        return 0;
    }
    bool Damaged() const { return _damaged; }

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _reads = 0;
    bool _damaged = false;
};

struct Subtable {
    std::size_t At = 0;
    std::uint16_t Kind = 0;  // what an extension subtable holds, not the extension itself
};

struct Lookup {
    std::uint16_t Flag = 0;
    std::vector<Subtable> Subtables;
};

Lookup ReadLookup(Reader& reader, unsigned index, bool positioning) {
    Lookup lookup;
    if (reader.U16(0) != 1) {
        reader.Fail();
        return lookup;
    }
    const std::size_t list = reader.U16(8);
    if (index >= reader.U16(list)) {
        reader.Fail();
        return lookup;
    }
    const std::size_t at = list + reader.U16(list + 2 + 2 * std::size_t{index});
    const std::uint16_t kind = reader.U16(at);
    lookup.Flag = reader.U16(at + 2);
    const std::uint16_t count = reader.U16(at + 4);
    const std::uint16_t extension = positioning ? 9 : 7;
    for (std::size_t s = 0; s < count && !reader.Damaged(); ++s) {
        Subtable subtable{at + reader.U16(at + 6 + 2 * s), kind};
        if (kind == extension) {
            if (reader.U16(subtable.At) != 1) reader.Fail();
            subtable.Kind = reader.U16(subtable.At + 2);
            if (subtable.Kind == extension) reader.Fail();
            subtable.At += reader.U32(subtable.At + 4);
        }
        lookup.Subtables.push_back(subtable);
    }
    return lookup;
}

// A coverage table's glyphs in coverage index order.
std::vector<std::uint16_t> CoverageGlyphs(Reader& reader, std::size_t at) {
    std::vector<std::uint16_t> glyphs;
    const std::uint16_t format = reader.U16(at);
    const std::uint16_t count = reader.U16(at + 2);
    if (format == 1) {
        for (std::size_t i = 0; i < count && !reader.Damaged(); ++i) glyphs.push_back(reader.U16(at + 4 + 2 * i));
    } else if (format == 2) {
        std::size_t listed = 0;
        for (std::size_t i = 0; i < count && !reader.Damaged(); ++i) {
            const std::uint16_t first = reader.U16(at + 4 + 6 * i);
            const std::uint16_t last = reader.U16(at + 6 + 6 * i);
            const std::size_t index = reader.U16(at + 8 + 6 * i);
            if (last < first) continue;
            // A coverage lists each glyph once: more than there can be glyphs is damage.
            listed += last - first + 1u;
            if (listed > 0x10000) {
                reader.Fail();
                break;
            }
            if (glyphs.size() < index + (last - first) + 1u) glyphs.resize(index + (last - first) + 1u);
            for (std::size_t glyph = first; glyph <= last; ++glyph)
                glyphs[index + (glyph - first)] = static_cast<std::uint16_t>(glyph);
        }
    } else {
        reader.Fail();
    }
    return glyphs;
}

std::uint16_t ClassOf(Reader& reader, std::size_t at, std::uint16_t glyph) {
    const std::uint16_t format = reader.U16(at);
    if (format == 1) {
        const std::uint16_t start = reader.U16(at + 2);
        const std::uint16_t count = reader.U16(at + 4);
        return glyph >= start && glyph - start < count ? reader.U16(at + 6 + 2 * static_cast<std::size_t>(glyph - start)) : 0;
    }
    if (format != 2) return reader.Fail();
    // Ranges in glyph order, searched by halves as shapers search them.
    std::size_t low = 0, high = reader.U16(at + 2);
    while (low < high && !reader.Damaged()) {
        const std::size_t middle = (low + high) / 2;
        if (glyph < reader.U16(at + 4 + 6 * middle)) {
            high = middle;
        } else if (glyph > reader.U16(at + 6 + 6 * middle)) {
            low = middle + 1;
        } else {
            return reader.U16(at + 8 + 6 * middle);
        }
    }
    return 0;
}

// The glyphs a class definition puts in a class other than 0.
std::vector<std::uint16_t> ClassGlyphs(Reader& reader, std::size_t at, std::uint16_t wanted) {
    std::vector<std::uint16_t> glyphs;
    const std::uint16_t format = reader.U16(at);
    if (format == 1) {
        const std::size_t start = reader.U16(at + 2);
        const std::uint16_t count = reader.U16(at + 4);
        for (std::size_t i = 0; i < count && !reader.Damaged(); ++i)
            if (reader.U16(at + 6 + 2 * i) == wanted && start + i <= 0xFFFF)
                glyphs.push_back(static_cast<std::uint16_t>(start + i));
    } else if (format == 2) {
        const std::uint16_t count = reader.U16(at + 2);
        for (std::size_t i = 0; i < count && !reader.Damaged(); ++i) {
            if (reader.U16(at + 8 + 6 * i) != wanted) continue;
            const std::size_t last = reader.U16(at + 6 + 6 * i);
            for (std::size_t glyph = reader.U16(at + 4 + 6 * i); glyph <= last; ++glyph)
                glyphs.push_back(static_cast<std::uint16_t>(glyph));
            if (glyphs.size() > 0x10000) reader.Fail();
        }
    } else {
        reader.Fail();
    }
    return glyphs;
}

// Which of a contextual rule's glyphs comes second: the next of its input or, for an input of
// one glyph, the first it looks ahead to; none when the rule matches one glyph alone.
struct Second {
    bool Any = true;
    std::uint16_t Value = 0;  // a glyph id or a class, as the rule's format says
    bool LookingAhead = false;
};

// A rule of a context (format 1 or 2) or chained context subtable, at `at`.
Second SecondOfRule(Reader& reader, std::size_t at, bool chained) {
    Second second;
    if (!chained) {
        // glyphCount, seqLookupCount, inputSequence[glyphCount - 1]
        if (reader.U16(at) > 1) second = {false, reader.U16(at + 4), false};
        return second;
    }
    const std::size_t backtrack = reader.U16(at);
    const std::size_t input = at + 2 + 2 * backtrack;
    const std::uint16_t inputCount = reader.U16(input);
    if (inputCount > 1) return {false, reader.U16(input + 2), false};
    const std::size_t lookahead = input + 2 + 2 * std::size_t{inputCount > 0 ? inputCount - 1u : 0u};
    if (reader.U16(lookahead) > 0) second = {false, reader.U16(lookahead + 2), true};
    return second;
}

// The rules of a rule set (an offset list of rules).
template <typename Visit>
void EachRule(Reader& reader, std::size_t set, Visit visit) {
    const std::uint16_t count = reader.U16(set);
    for (std::size_t r = 0; r < count && !reader.Damaged(); ++r) visit(set + reader.U16(set + 2 + 2 * r));
}

void MarkContext(Reader& reader, const Subtable& subtable, bool chained, LookupStarts& starts) {
    const std::size_t at = subtable.At;
    const std::uint16_t format = reader.U16(at);
    if (format == 3) {
        const std::size_t backtrack = chained ? 2 + 2 * std::size_t{reader.U16(at + 2)} : 0;
        const std::size_t counted = at + 2 + backtrack;
        const std::uint16_t inputCount = reader.U16(counted);
        const std::size_t inputCoverages = counted + (chained ? 2 : 4);
        if (inputCount == 0) {
            reader.Fail();
            return;
        }
        std::optional<std::size_t> follower;
        if (inputCount > 1) {
            follower = at + reader.U16(inputCoverages + 2);
        } else if (chained) {
            const std::size_t lookahead = inputCoverages + 2 * std::size_t{inputCount};
            if (reader.U16(lookahead) > 0) follower = at + reader.U16(lookahead + 2);
        }
        const auto firsts = CoverageGlyphs(reader, at + reader.U16(inputCoverages));
        const auto followers = follower ? CoverageGlyphs(reader, *follower) : std::vector<std::uint16_t>{};
        for (const std::uint16_t first : firsts) follower ? starts.AddWith(first, followers) : starts.AddAlone(first);
        return;
    }
    if (format != 1 && format != 2) {
        reader.Fail();
        return;
    }
    const auto firsts = CoverageGlyphs(reader, at + reader.U16(at + 2));
    // Format 2: class definitions of what it looks back to (chained only), of its input and of
    // what it looks ahead to (chained only); then the rule sets, by class or coverage index.
    const std::size_t inputClasses = format == 2 ? at + reader.U16(at + (chained ? 6 : 4)) : 0;
    const std::size_t aheadClasses = format == 2 && chained ? at + reader.U16(at + 8) : 0;
    const std::size_t sets = at + (format == 1 ? 4 : (chained ? 10 : 6));
    const std::uint16_t setCount = reader.U16(sets);
    for (std::size_t index = 0; index < firsts.size() && !reader.Damaged(); ++index) {
        const std::uint16_t first = firsts[index];
        const std::size_t slot = format == 1 ? index : ClassOf(reader, inputClasses, first);
        if (slot >= setCount) continue;
        const std::uint16_t setOffset = reader.U16(sets + 2 + 2 * slot);
        if (setOffset == 0) continue;
        EachRule(reader, at + setOffset, [&](std::size_t rule) {
            const Second second = SecondOfRule(reader, rule, chained);
            if (second.Any) return starts.AddAlone(first);
            if (format == 1) return starts.AddWith(first, {second.Value});
            // Class 0 holds every glyph the definition leaves out.
            if (second.Value == 0) return starts.AddAlone(first);
            starts.AddWith(first, ClassGlyphs(reader, second.LookingAhead ? aheadClasses : inputClasses, second.Value));
        });
    }
}

void MarkLigatures(Reader& reader, const Subtable& subtable, LookupStarts& starts) {
    const std::size_t at = subtable.At;
    if (reader.U16(at) != 1) {
        reader.Fail();
        return;
    }
    const auto firsts = CoverageGlyphs(reader, at + reader.U16(at + 2));
    const std::uint16_t setCount = reader.U16(at + 4);
    for (std::size_t index = 0; index < firsts.size() && index < setCount && !reader.Damaged(); ++index) {
        const std::uint16_t first = firsts[index];
        // Each ligature: its glyph, its component count, the components after the first.
        EachRule(reader, at + reader.U16(at + 6 + 2 * index), [&](std::size_t ligature) {
            if (reader.U16(ligature + 2) <= 1) return starts.AddAlone(first);
            starts.AddWith(first, {reader.U16(ligature + 4)});
        });
    }
}

}  // namespace

void LookupStarts::AddWith(std::uint16_t first, const std::vector<std::uint16_t>& followers) {
    if (Pairs.size() + followers.size() > MAX_START_PAIRS) return AddAlone(first);
    for (const std::uint16_t second : followers) Pairs.insert(Key(first, second));
}

bool LayoutTable::MarkStarts(unsigned lookup, LookupStarts& starts) const {
    Reader reader(_bytes);
    const Lookup read = ReadLookup(reader, lookup, _positioning);
    const std::uint16_t context = _positioning ? 7 : 5;
    const std::uint16_t chained = _positioning ? 8 : 6;
    for (const Subtable& subtable : read.Subtables) {
        if (reader.Damaged()) break;
        const std::uint16_t format = reader.U16(subtable.At);
        if (subtable.Kind == context || subtable.Kind == chained) {
            MarkContext(reader, subtable, subtable.Kind == chained, starts);
        } else if (!_positioning && subtable.Kind == LIGATURE_SUBSTITUTION) {
            MarkLigatures(reader, subtable, starts);
        } else if (subtable.Kind == 0 || subtable.Kind > 8 || (format != 1 && format != 2)) {
            reader.Fail();
        } else {
            for (const std::uint16_t glyph : CoverageGlyphs(reader, subtable.At + reader.U16(subtable.At + 2)))
                starts.AddAlone(glyph);
        }
    }
    return !reader.Damaged();
}

bool LayoutTable::IsPairKerning(unsigned lookup) const {
    if (!_positioning) return false;
    Reader reader(_bytes);
    const Lookup read = ReadLookup(reader, lookup, true);
    if (reader.Damaged() || read.Subtables.empty() || (read.Flag & IGNORE_BASE_GLYPHS) != 0) return false;
    for (const Subtable& subtable : read.Subtables) {
        const std::uint16_t format = reader.U16(subtable.At);
        // The second glyph's value format: none, so that nothing moves it.
        if (subtable.Kind != PAIR_POSITIONING || (format != 1 && format != 2) || reader.U16(subtable.At + 6) != 0)
            return false;
    }
    return !reader.Damaged();
}

}  // namespace engine::ui::internal
