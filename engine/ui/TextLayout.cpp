#include "engine/ui/TextLayout.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <limits>

#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

bool IsIdeographic(std::uint32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x3000 && c <= 0x303F) || (c >= 0x20000 && c <= 0x3FFFF);
}

// No line starts with these.
bool IsClosing(std::uint32_t c) {
    switch (c) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF1F:
        case 0xFF01:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x3009:
        case 0x300B:
        case 0x201D:
        case 0x2019:
        case 0x30FC:
        case 0x3005:
        case '.':
        case ',':
        case ';':
        case ':':
        case '!':
        case '?':
        case ')':
        case ']':
        case '}':
        case 0x060C:
        case 0x061F:
            return true;
        default:
            return false;
    }
}

// No line ends with these.
bool IsOpening(std::uint32_t c) {
    switch (c) {
        case 0xFF08:
        case 0x300C:
        case 0x300E:
        case 0x3010:
        case 0x3008:
        case 0x300A:
        case 0x201C:
        case 0x2018:
        case '(':
        case '[':
        case '{':
            return true;
        default:
            return false;
    }
}

bool IsSpace(std::uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0x2002 || c == 0x2003 || c == 0x2009 || c == 0x200B;
}

// Hebrew, Arabic and the other right-to-left blocks, and the marks and embeddings that make
// text right to left.
bool MayBeRightToLeft(std::uint32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
           (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF) || c == 0x200F || c == 0x202B ||
           c == 0x202E || c == 0x2067;
}

// A shaped piece of text (characters [from, to)) into the characters and glyphs: each
// cluster's glyphs (in visual order inside it) go to its first character, and its advance is
// shared by the characters it covers.
void AddShaped(ShapedText& shaped, const std::vector<FontFace::ShapedGlyph>& glyphs, int from, int to,
               float scale, std::vector<std::pair<int, std::size_t>>& clusters) {
    auto& characters = shaped.Characters;
    const std::size_t count = glyphs.size();
    // Cluster starts, put in logical order (a right-to-left piece lists them backwards).
    clusters.clear();
    for (std::size_t g = 0; g < count; ++g)
        if (g == 0 || glyphs[g].Cluster != glyphs[g - 1].Cluster)
            clusters.emplace_back(from + static_cast<int>(glyphs[g].Cluster), g);
    if (clusters.size() > 1 && clusters.front().first > clusters.back().first)
        std::reverse(clusters.begin(), clusters.end());
    if (!std::is_sorted(clusters.begin(), clusters.end())) std::sort(clusters.begin(), clusters.end());
    for (std::size_t k = 0; k < clusters.size(); ++k) {
        const int at = clusters[k].first;
        const std::size_t first = clusters[k].second;
        std::size_t last = first;
        while (last < count && glyphs[last].Cluster == glyphs[first].Cluster) ++last;
        const int next = k + 1 < clusters.size() ? clusters[k + 1].first : to;
        auto& head = characters[static_cast<std::size_t>(at)];
        head.FirstGlyph = static_cast<int>(shaped.Glyphs.size());
        head.GlyphCount = static_cast<int>(last - first);
        float advance = 0.0f;
        for (std::size_t g = first; g < last; ++g) {
            const float glyphAdvance = static_cast<float>(glyphs[g].Advance) * scale;
            shaped.Glyphs.push_back({glyphs[g].Index,
                                     glyphAdvance,
                                     {static_cast<float>(glyphs[g].OffsetX) * scale,
                                      static_cast<float>(glyphs[g].OffsetY) * scale}});
            advance += glyphAdvance;
        }
        const int members = std::max(1, next - at);
        for (int i = at; i < at + members; ++i) {
            auto& member = characters[static_cast<std::size_t>(i)];
            member.ClusterStart = at;
            member.Advance = advance / static_cast<float>(members);
            // No line breaks inside a cluster.
            if (i > at) member.BreakBefore = false;
        }
    }
}

constexpr float FALLBACK_ADVANCE = 0.5f;
constexpr float FALLBACK_LINE_HEIGHT = 1.2f;

}  // namespace

ShapedText TextLayoutEngine::Shape(const RichTextDocument& document, const Font* font) {
    ShapedText shaped;
    Shape(document, font, shaped);
    return shaped;
}

void TextLayoutEngine::Shape(const RichTextDocument& document, const Font* font, ShapedText& shaped) {
    shaped.Characters.clear();
    shaped.Glyphs.clear();
    shaped.EllipsisGlyph = 0;
    shaped.EllipsisAdvance = 0.5f;
    const FontFace* face = font ? font->Face() : nullptr;
    const float fallbackAdvance = font ? font->Advance : FALLBACK_ADVANCE;
    if (face) {
        shaped.Ascender = face->Ascender();
        shaped.LineHeight = face->LineHeight();
    } else {
        shaped.LineHeight = font ? font->LineHeight : FALLBACK_LINE_HEIGHT;
        shaped.Ascender = shaped.LineHeight * 0.8f;
        shaped.EllipsisAdvance = fallbackAdvance;
    }

    std::vector<std::uint32_t> text;
    text.reserve(document.PlainText.size());
    std::vector<int> runOf;
    for (std::size_t run = 0; run < document.Runs.size(); ++run) {
        DecodeUtf8(document.Runs[run].Text, text);
        runOf.resize(text.size(), static_cast<int>(run));
    }
    const int count = static_cast<int>(text.size());
    auto& characters = shaped.Characters;
    characters.resize(text.size());
    for (int i = 0; i < count; ++i) {
        auto& character = characters[static_cast<std::size_t>(i)];
        character.Run = runOf[static_cast<std::size_t>(i)];
        character.Size = document.Runs[static_cast<std::size_t>(character.Run)].Size;
        character.NewLine = text[static_cast<std::size_t>(i)] == '\n';
        character.Space = IsSpace(text[static_cast<std::size_t>(i)]);
        character.ClusterStart = i;
        if (i > 0 && !character.NewLine && !character.Space) {
            const std::uint32_t previous = text[static_cast<std::size_t>(i - 1)];
            const std::uint32_t current = text[static_cast<std::size_t>(i)];
            character.BreakBefore =
                !IsClosing(current) && !IsOpening(previous) &&
                (IsSpace(previous) || IsIdeographic(current) || IsIdeographic(previous) ||
                 (previous == '-' && i > 1 && !IsSpace(text[static_cast<std::size_t>(i - 2)])) ||
                 previous == 0x2014 || previous == 0x2013);
        }
    }
    if (face) {
        const hb_codepoint_t ellipsis = 0x2026;
        hb_codepoint_t glyph = 0;
        if (hb_font_get_nominal_glyph(face->Shaper(), ellipsis, &glyph)) {
            shaped.EllipsisGlyph = glyph;
            shaped.EllipsisAdvance = static_cast<float>(hb_font_get_glyph_h_advance(face->Shaper(), glyph)) /
                                     static_cast<float>(face->UnitsPerEm());
        }
    }

    std::vector<FriBidiCharType> types;
    std::vector<FriBidiBracketType> brackets;
    std::vector<FriBidiLevel> levels;
    std::vector<std::pair<int, std::size_t>> clusters;
    std::vector<std::pair<int, int>> pieces;
    std::vector<FontFace::ShapedGlyph> whole, slice;
    std::u32string joined;
    shaped.Glyphs.reserve(text.size());
    // Paragraph by paragraph: bidi levels, then shaping of each stretch of one level and run.
    for (int start = 0; start <= count;) {
        int end = start;
        while (end < count && !characters[static_cast<std::size_t>(end)].NewLine) ++end;
        const int length = end - start;
        if (length > 0) {
            const FriBidiChar* chars = reinterpret_cast<const FriBidiChar*>(text.data() + start);
            levels.assign(static_cast<std::size_t>(length), 0);
            bool rtl = false;
            // A paragraph without any right-to-left character is all at level 0.
            if (std::any_of(text.begin() + start, text.begin() + end, MayBeRightToLeft)) {
                types.resize(static_cast<std::size_t>(length));
                brackets.resize(static_cast<std::size_t>(length));
                fribidi_get_bidi_types(chars, length, types.data());
                fribidi_get_bracket_types(chars, length, types.data(), brackets.data());
                FriBidiParType direction = FRIBIDI_PAR_ON;
                if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                                         levels.data()))
                    std::fill(levels.begin(), levels.end(), 0);
                rtl = FRIBIDI_IS_RTL(direction);
            }
            for (int i = 0; i < length; ++i) {
                auto& character = characters[static_cast<std::size_t>(start + i)];
                character.Level = static_cast<std::uint8_t>(levels[static_cast<std::size_t>(i)]);
                character.ParagraphRtl = rtl;
            }
            for (int item = start; item < end;) {
                int itemEnd = item + 1;
                const auto& first = characters[static_cast<std::size_t>(item)];
                // Runs that differ only in what shaping ignores (colour, links, lines) are shaped
                // together, so that letters keep their joins across a colour change.
                while (itemEnd < end && characters[static_cast<std::size_t>(itemEnd)].Level == first.Level &&
                       characters[static_cast<std::size_t>(itemEnd)].Size == first.Size)
                    ++itemEnd;
                const float size = first.Size;
                if (!face) {
                    for (int i = item; i < itemEnd; ++i) {
                        auto& character = characters[static_cast<std::size_t>(i)];
                        character.FirstGlyph = static_cast<int>(shaped.Glyphs.size());
                        character.GlyphCount = 1;
                        character.Advance = fallbackAdvance * size;
                        shaped.Glyphs.push_back({0, character.Advance, {}});
                    }
                } else {
                    // Word by word (each with the spaces after it): kerning across a space is
                    // nil. Words the font kerns by pairs only are shaped as they come; the others
                    // come from the face's store, or, when most of them are new, from one shaping
                    // of them all.
                    const float scale = size / static_cast<float>(face->UnitsPerEm());
                    const bool rtl = (first.Level & 1) != 0;
                    const char32_t* letters = reinterpret_cast<const char32_t*>(text.data());
                    auto wordAt = [&](int from, int to) {
                        return std::u32string_view(letters + from, static_cast<std::size_t>(to - from));
                    };
                    pieces.clear();
                    int unseen = 0;
                    for (int piece = item; piece < itemEnd;) {
                        int pieceEnd = piece;
                        while (pieceEnd < itemEnd && !characters[static_cast<std::size_t>(pieceEnd)].Space)
                            ++pieceEnd;
                        while (pieceEnd < itemEnd && characters[static_cast<std::size_t>(pieceEnd)].Space)
                            ++pieceEnd;
                        const std::u32string_view word = wordAt(piece, pieceEnd);
                        if (!rtl && face->ShapePairwise(word, slice)) {
                            AddShaped(shaped, slice, piece, pieceEnd, scale, clusters);
                        } else {
                            pieces.emplace_back(piece, pieceEnd);
                            if (!face->Kept(word, rtl)) ++unseen;
                        }
                        piece = pieceEnd;
                    }
                    if (unseen <= 2) {
                        for (const auto& [from, to] : pieces)
                            AddShaped(shaped, face->Shape(wordAt(from, to), rtl), from, to, scale, clusters);
                    } else {
                        // Text mostly new: shaped at once, which costs far less than word by
                        // word, then cut into its words (kept for next time).
                        joined.clear();
                        for (const auto& [from, to] : pieces) joined.append(wordAt(from, to));
                        whole = face->Shape(joined, rtl);
                        // Glyphs come in visual order: a right-to-left item's last word first.
                        if (rtl) std::reverse(whole.begin(), whole.end());
                        std::size_t g = 0;
                        std::uint32_t low = 0;
                        for (const auto& [from, to] : pieces) {
                            const auto high = low + static_cast<std::uint32_t>(to - from);
                            slice.clear();
                            while (g < whole.size() && whole[g].Cluster < high) {
                                slice.push_back(whole[g++]);
                                slice.back().Cluster -= low;
                            }
                            if (rtl) std::reverse(slice.begin(), slice.end());
                            face->Keep(wordAt(from, to), rtl, slice);
                            AddShaped(shaped, slice, from, to, scale, clusters);
                            low = high;
                        }
                    }
                }
                item = itemEnd;
            }
        }
        if (end < count) {
            // The line break takes the paragraph's direction of what came before.
            characters[static_cast<std::size_t>(end)].FirstGlyph = static_cast<int>(shaped.Glyphs.size());
        }
        start = end + 1;
    }
}

TextLayout TextLayoutEngine::LayOut(const ShapedText& shaped, const TextLayoutSettings& settings) {
    TextLayout layout;
    LayOut(shaped, settings, layout);
    return layout;
}

void TextLayoutEngine::LayOut(const ShapedText& shaped, const TextLayoutSettings& settings,
                              TextLayout& layout) {
    layout.Glyphs.clear();
    layout.Characters.clear();
    layout.Lines.clear();
    layout.Truncated = false;
    const auto& characters = shaped.Characters;
    const int count = static_cast<int>(characters.size());
    const Rect& area = settings.Area;
    const float limit = settings.WordWrap && area.width > 0.0f ? area.width * 1.0001f + 0.001f
                                                               : std::numeric_limits<float>::infinity();
    auto at = [&](int i) -> const ShapedText::Character& { return characters[static_cast<std::size_t>(i)]; };

    // Logical line ranges.
    struct Range {
        int Start, End;
        float Size;  // for empty lines
    };
    std::vector<Range> ranges;
    float lastSize = count > 0 ? at(0).Size : 0.0f;
    for (int start = 0; start <= count;) {
        int end = start;
        while (end < count && !at(end).NewLine) ++end;
        const float emptySize = end < count ? at(end).Size : (start > 0 ? at(start - 1).Size : lastSize);
        int lineStart = start;
        float x = 0.0f;
        int lastBreak = -1;
        for (int i = start; i < end;) {
            const auto& character = at(i);
            if (i > lineStart && character.BreakBefore) lastBreak = i;
            if (!character.Space && i > lineStart && x + character.Advance > limit) {
                const int breakAt = lastBreak > lineStart
                                        ? lastBreak
                                        : (character.ClusterStart > lineStart ? character.ClusterStart : i);
                ranges.push_back({lineStart, breakAt, emptySize});
                lineStart = breakAt;
                i = breakAt;
                x = 0.0f;
                lastBreak = -1;
                continue;
            }
            x += character.Advance;
            ++i;
        }
        ranges.push_back({lineStart, end, emptySize});
        if (end >= count) break;
        start = end + 1;
    }

    // Heights and overflow.
    const float spacing = settings.LineSpacing > 0.0f ? settings.LineSpacing : 1.0f;
    float y = 0.0f;  // down from the block's top
    std::vector<LaidLine>& lines = layout.Lines;
    for (const Range& range : ranges) {
        float size = 0.0f;
        for (int i = range.Start; i < range.End; ++i) size = std::max(size, at(i).Size);
        if (range.End == range.Start) size = range.Size;
        LaidLine line;
        line.FirstCharacter = range.Start;
        line.CharacterCount = range.End - range.Start;
        line.Height = size * shaped.LineHeight * spacing;
        line.Top = -y;
        line.Baseline = -y - size * shaped.Ascender;
        if (settings.Overflow != TextOverflow::Overflow && area.height > 0.0f &&
            y + line.Height > area.height * 1.0001f + 0.001f) {
            layout.Truncated = true;
            break;
        }
        y += line.Height;
        lines.push_back(line);
    }
    // With Ellipsis, the last line kept after a cut and every line wider than the area (one that
    // is not wrapped, or a word longer than the width) end in an ellipsis.
    std::vector<char> ellipsisLines(lines.size(), 0);
    const float widthLimit =
        area.width > 0.0f ? area.width * 1.0001f + 0.001f : std::numeric_limits<float>::infinity();
    auto contentWidth = [&](const LaidLine& line) {
        int end = line.FirstCharacter + line.CharacterCount;
        while (end > line.FirstCharacter && at(end - 1).Space) --end;
        float width = 0.0f;
        for (int i = line.FirstCharacter; i < end; ++i) width += at(i).Advance;
        return width;
    };
    auto cutForEllipsis = [&](LaidLine& last) {
        // Characters come off the line's end until the ellipsis fits.
        const float ellipsis =
            shaped.EllipsisAdvance * (last.CharacterCount > 0
                                          ? at(last.FirstCharacter + last.CharacterCount - 1).Size
                                          : ranges.front().Size);
        float width = 0.0f;
        for (int i = last.FirstCharacter; i < last.FirstCharacter + last.CharacterCount; ++i)
            width += at(i).Advance;
        while (last.CharacterCount > 0 && width + ellipsis > widthLimit) {
            --last.CharacterCount;
            width -= at(last.FirstCharacter + last.CharacterCount).Advance;
        }
        // Whole clusters only.
        while (last.CharacterCount > 0) {
            const int next = last.FirstCharacter + last.CharacterCount;
            if (next >= count || at(next).ClusterStart != at(next - 1).ClusterStart) break;
            --last.CharacterCount;
        }
        while (last.CharacterCount > 0 && at(last.FirstCharacter + last.CharacterCount - 1).Space)
            --last.CharacterCount;
    };
    if (settings.Overflow == TextOverflow::Ellipsis) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool cutAfter = layout.Truncated && i + 1 == lines.size();
            if (!cutAfter && !(contentWidth(lines[i]) > widthLimit)) continue;
            cutForEllipsis(lines[i]);
            ellipsisLines[i] = 1;
        }
    }

    // Visual order, alignment and placement.
    const int column = static_cast<int>(settings.Alignment) % 3;
    const int row = static_cast<int>(settings.Alignment) / 3;
    const float blockHeight = y;
    const float top = row == 0   ? area.YMax()
                      : row == 1 ? area.Center().y + blockHeight / 2
                                 : area.YMin() + blockHeight;
    std::vector<int> order;
    std::vector<std::uint8_t> lineLevels;
    float widest = 0.0f;
    layout.Characters.reserve(static_cast<std::size_t>(count));
    layout.Glyphs.reserve(shaped.Glyphs.size() + 1);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        LaidLine& line = lines[index];
        const int first = line.FirstCharacter;
        const int end = first + line.CharacterCount;
        int contentEnd = end;
        while (contentEnd > first && at(contentEnd - 1).Space) --contentEnd;
        const bool paragraphRtl = line.CharacterCount > 0 && at(first).ParagraphRtl;
        const std::uint8_t baseLevel = paragraphRtl ? 1 : 0;
        order.resize(static_cast<std::size_t>(line.CharacterCount));
        lineLevels.resize(order.size());
        std::uint8_t highest = 0, lowestOdd = 255;
        for (int i = first; i < end; ++i) {
            order[static_cast<std::size_t>(i - first)] = i;
            // Trailing spaces take the paragraph's level (UAX #9, L1).
            const std::uint8_t level = i >= contentEnd ? baseLevel : at(i).Level;
            lineLevels[static_cast<std::size_t>(i - first)] = level;
            highest = std::max(highest, level);
            if (level & 1) lowestOdd = std::min(lowestOdd, level);
        }
        for (int level = highest; level >= lowestOdd && level > 0; --level) {
            for (std::size_t i = 0; i < order.size();) {
                if (lineLevels[i] < level) {
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < order.size() && lineLevels[j] >= level) ++j;
                std::reverse(order.begin() + static_cast<long>(i), order.begin() + static_cast<long>(j));
                std::reverse(lineLevels.begin() + static_cast<long>(i),
                             lineLevels.begin() + static_cast<long>(j));
                i = j;
            }
        }
        float width = 0.0f;
        for (int i = first; i < contentEnd; ++i) width += at(i).Advance;
        const float lineSize = line.Height / (shaped.LineHeight * spacing);
        const float ellipsisWidth = ellipsisLines[index] ? shaped.EllipsisAdvance * lineSize : 0.0f;
        width += ellipsisWidth;
        line.Width = width;
        widest = std::max(widest, width);
        float left = column == 0   ? area.XMin()
                     : column == 1 ? area.Center().x - width / 2
                                   : area.XMax() - width;
        // A right-to-left line's trailing spaces lie left of its text, outside the measured width.
        if (paragraphRtl) {
            float trailing = 0.0f;
            for (int i = contentEnd; i < end; ++i) trailing += at(i).Advance;
            left -= trailing;
        }
        line.Left = left;
        const float lineTop = top + line.Top;
        line.Top = lineTop;
        line.Baseline = top + line.Baseline;
        float pen = left;
        // At the pen: before the text on a right-to-left line, after it otherwise.
        auto addEllipsis = [&] {
            layout.Glyphs.push_back({shaped.EllipsisGlyph,
                                     -1,
                                     0,
                                     static_cast<int>(index),
                                     lineSize,
                                     {pen, line.Baseline},
                                     ellipsisWidth});
        };
        if (ellipsisWidth > 0.0f && paragraphRtl) {
            addEllipsis();
            pen += ellipsisWidth;
        }
        int previousCluster = -1;
        const std::size_t lineCharacters = layout.Characters.size();
        for (int i : order) {
            const auto& character = at(i);
            if (character.ClusterStart != previousCluster) {
                previousCluster = character.ClusterStart;
                const auto& head = at(character.ClusterStart);
                float glyphPen = pen;
                for (int g = head.FirstGlyph; g < head.FirstGlyph + head.GlyphCount; ++g) {
                    const auto& glyph = shaped.Glyphs[static_cast<std::size_t>(g)];
                    layout.Glyphs.push_back({glyph.Index,
                                             head.ClusterStart,
                                             head.Run,
                                             static_cast<int>(index),
                                             head.Size,
                                             {glyphPen + glyph.Offset.x, line.Baseline + glyph.Offset.y},
                                             glyph.Advance});
                    glyphPen += glyph.Advance;
                }
            }
            layout.Characters.push_back({i, static_cast<int>(index),
                                         Rect(pen, lineTop - line.Height, character.Advance, line.Height),
                                         (character.Level & 1) != 0});
            pen += character.Advance;
        }
        // Characters are listed in logical order: only a line with right-to-left runs differs.
        if (highest > 0)
            std::sort(
                layout.Characters.begin() + static_cast<long>(lineCharacters), layout.Characters.end(),
                [](const LaidCharacter& a, const LaidCharacter& b) { return a.Character < b.Character; });
        if (ellipsisWidth > 0.0f && !paragraphRtl) addEllipsis();
    }
    layout.Size = {widest, blockHeight};
}

Vector2 TextLayoutEngine::Measure(const ShapedText& shaped, float width, float lineSpacing) {
    TextLayoutSettings settings;
    settings.WordWrap = width > 0.0f;
    settings.Area = Rect(0.0f, 0.0f, std::max(width, 0.0f), 0.0f);
    settings.LineSpacing = lineSpacing;
    const TextLayout wrapped = LayOut(shaped, settings);
    settings.WordWrap = false;
    const TextLayout unwrapped = width > 0.0f ? LayOut(shaped, settings) : wrapped;
    return {unwrapped.Size.x, wrapped.Size.y};
}

int TextLayout::CharacterAt(Vector2 local) const {
    for (const LaidCharacter& character : Characters)
        if (character.Box.Contains(local)) return character.Character;
    return -1;
}

std::vector<Rect> TextLayout::RangeBoxes(int firstCharacter, int count) const {
    std::vector<Rect> boxes;
    std::vector<int> boxLine;
    for (const LaidCharacter& character : Characters) {
        if (character.Character < firstCharacter || character.Character >= firstCharacter + count) continue;
        auto found = std::find(boxLine.begin(), boxLine.end(), character.Line);
        if (found == boxLine.end()) {
            boxLine.push_back(character.Line);
            boxes.push_back(character.Box);
            continue;
        }
        Rect& box = boxes[static_cast<std::size_t>(found - boxLine.begin())];
        box = Rect::MinMaxRect(
            std::min(box.XMin(), character.Box.XMin()), std::min(box.YMin(), character.Box.YMin()),
            std::max(box.XMax(), character.Box.XMax()), std::max(box.YMax(), character.Box.YMax()));
    }
    return boxes;
}

}  // namespace engine::ui
