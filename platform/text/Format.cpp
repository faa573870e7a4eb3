/*
 * Expands composite format strings in a single left-to-right pass. Format copies literal runs and
 * escaped braces to the output and parses each item in place: index, alignment, then the item's
 * format text. FormatValue picks the conversion from the type held in the argument and hands
 * numbers to the internal number formatter. The result is then padded to the alignment, measured
 * by TextLength. Malformed input ends in Fail, which throws, so no partial output is returned.
 */
#include "platform/text/Format.h"

#include <cstdint>
#include <type_traits>

#include "platform/text/internal/NumberFormatter.h"

namespace platform {
namespace {

// The runtime's own limits on an argument index and an alignment width.
constexpr std::size_t INDEX_LIMIT = 1'000'000;
// Tested after each digit, which also keeps the int that collects the alignment from overflowing.
constexpr int WIDTH_LIMIT = 1'000'000;

[[noreturn]] void Fail(std::string_view format, const std::string& what) {
    throw FormatError("bad format string \"" + std::string(format) + "\": " + what);
}

std::string At(std::size_t position) {
    return " at position " + std::to_string(position);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Alignment counts characters the way the runtime does (UTF-16 units), not UTF-8 bytes.
std::size_t TextLength(std::string_view text) {
    std::size_t length = 0;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // A continuation byte (10xxxxxx) adds nothing, so the two bytes of "é" count as one.
        if ((byte & 0xC0) != 0x80) ++length;
        // A four-byte sequence encodes a character above U+FFFF, which takes two UTF-16 units, so
        // its lead byte counts twice.
        if (byte >= 0xF0) ++length;
    }
    return length;
}

// The last branch must only see the signed integers: make_unsigned_t does not accept bool or
// floating-point types, so those are settled in earlier branches.
std::string FormatValue(const FormatArg& arg, std::string_view format) {
    return std::visit(
        [format](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            // Null becomes empty text, which Format still pads to the alignment.
            if constexpr (std::is_same_v<T, FormatArg::Null>) {
                return {};
            } else if constexpr (std::is_same_v<T, bool>) {
                return value ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
                return std::string(value);
            } else if constexpr (std::is_same_v<T, double>) {
                return internal::FormatDouble(value, format);
            } else if constexpr (std::is_same_v<T, float>) {
                return internal::FormatFloat(value, format);
            } else if constexpr (std::is_same_v<T, std::uint64_t>) {
                // An unsigned value is its own magnitude and its own bit pattern.
                return internal::FormatInteger(value, false, value, format);
            } else {
                using Unsigned = std::make_unsigned_t<T>;
                auto bits = static_cast<Unsigned>(value);
                // Negating in the unsigned type avoids signed overflow for the lowest value:
                // -2147483648 yields 2147483648. `bits` keeps the width of T, so a 32-bit -1 shows
                // as FFFFFFFF in hexadecimal.
                std::uint64_t magnitude = value < 0 ? Unsigned(0) - bits : bits;
                return internal::FormatInteger(magnitude, value < 0, bits, format);
            }
        },
        arg.Value());
}

}  // namespace

std::string Format(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(format.size() + 8 * args.size());
    const std::size_t size = format.size();
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < size && format[i] == ' ') ++i;
    };
    // Does not return, because Fail throws. The reads of format[i] that follow its calls rely on
    // that to stay within the text.
    auto unclosed = [&](std::size_t start) { Fail(format, "unclosed '{'" + At(start)); };

    while (i < size) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < size && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            Fail(format, "unexpected '}'" + At(i) + " (write \"}}\" for a literal brace)");
        }
        if (c != '{') {
            // Copies everything up to the next brace at once; the loop then decides what that
            // brace means.
            std::size_t next = format.find_first_of("{}", i);
            if (next == std::string_view::npos) next = size;
            out.append(format, i, next - i);
            i = next;
            continue;
        }
        if (i + 1 < size && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }

        const std::size_t start = i++;
        if (i >= size) unclosed(start);
        if (!IsDigit(format[i])) Fail(format, "argument index is missing or not a number" + At(i));
        std::size_t index = 0;
        // Saturating instead of wrapping keeps a very long run of digits from turning into a
        // small, valid index.
        for (; i < size && IsDigit(format[i]); ++i)
            index = std::min(index * 10 + (format[i] - '0'), INDEX_LIMIT);
        skipSpaces();
        // Reaching the end of the text is not reported here; it falls through to the unclosed
        // check after the format part.
        if (i < size && format[i] != ',' && format[i] != ':' && format[i] != '}') {
            Fail(format, "argument index is not a number" + At(start + 1));
        }

        int alignment = 0;
        if (i < size && format[i] == ',') {
            ++i;
            skipSpaces();
            bool left = i < size && format[i] == '-';
            if (left) ++i;
            if (i >= size) unclosed(start);
            if (!IsDigit(format[i])) Fail(format, "alignment is not a number" + At(i));
            for (; i < size && IsDigit(format[i]); ++i) {
                alignment = alignment * 10 + (format[i] - '0');
                if (alignment > WIDTH_LIMIT) Fail(format, "alignment is too large" + At(i));
            }
            if (left) alignment = -alignment;
            skipSpaces();
            if (i < size && format[i] != ':' && format[i] != '}') {
                Fail(format, "alignment is not a number" + At(i));
            }
        }

        std::string_view itemFormat;
        if (i < size && format[i] == ':') {
            const std::size_t formatStart = ++i;
            // The first '}' ends the item, so "{0:F2}}}" is the item followed by an escaped
            // literal brace.
            for (; i < size && format[i] != '}'; ++i) {
                if (format[i] == '{') Fail(format, "'{' inside the format of an item" + At(i));
            }
            itemFormat = format.substr(formatStart, i - formatStart);
        }
        if (i >= size) unclosed(start);
        ++i;  // the closing '}'

        // Tested only once the whole item has been read, so a syntax fault in an item is reported
        // ahead of a bad index.
        if (index >= args.size()) {
            Fail(format, std::string("argument index ") + (index >= INDEX_LIMIT ? "beyond " : "") +
                             std::to_string(index) + " is out of range; " + std::to_string(args.size()) +
                             " argument(s) given");
        }
        std::string text = FormatValue(args[index], itemFormat);
        // The sign picks the side and the absolute value the width: for "ab", "{0,5}" puts three
        // spaces before the text and "{0,-5}" three after it. Text longer than the width is never
        // cut.
        std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        std::size_t length = TextLength(text);
        if (alignment > 0 && length < width) out.append(width - length, ' ');
        out += text;
        if (alignment < 0 && length < width) out.append(width - length, ' ');
    }
    return out;
}

}  // namespace platform
