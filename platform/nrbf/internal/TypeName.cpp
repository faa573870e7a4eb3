/*
 * Turns type-name text into a TypeName tree by recursive descent, giving up with nullopt at the
 * first thing out of place. ParseTypeName builds one Parser per call, whose ParseType reads a
 * name, its bracketed arguments, array suffixes and library in that order. The nested calls share
 * _pos, so each one resumes where the last stopped.
 */
#include "platform/nrbf/internal/TypeName.h"

namespace platform::nrbf::internal {
namespace {

constexpr int MaxGenericDepth = 8;

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

class Parser {
public:
    explicit Parser(std::string_view text) : _text(text) {}

    std::optional<TypeName> Parse() {
        auto type = ParseType(0, /*qualified=*/true);
        // Text left over, such as the stray ']' in "A]", makes the whole name invalid.
        if (!type || _pos != _text.size()) return std::nullopt;
        return type;
    }

private:
    bool At(char c, std::size_t ahead = 0) const {
        return _pos + ahead < _text.size() && _text[_pos + ahead] == c;
    }

    // qualified: a library may follow after a comma (top level and bracketed arguments only).
    std::optional<TypeName> ParseType(int depth, bool qualified) {
        // The top level is depth 0, so eight levels of arguments pass and a ninth fails, which
        // bounds the recursion.
        if (depth > MaxGenericDepth) return std::nullopt;
        TypeName type;
        const std::size_t start = _pos;
        while (_pos < _text.size() && _text[_pos] != '[' && _text[_pos] != ']' && _text[_pos] != ',') ++_pos;
        type.Name = std::string(Trim(_text.substr(start, _pos - start)));
        if (type.Name.empty()) return std::nullopt;

        // A '[' directly followed by ']' is an array suffix and is left for the loop further down.
        if (At('[') && !At(']', 1)) {
            ++_pos;
            while (true) {
                std::optional<TypeName> argument;
                // An argument in its own brackets, as in "A[[B, L],[C, M]]", may name a library.
                // In "A[B,C]" the comma can only separate arguments.
                if (At('[')) {
                    ++_pos;
                    argument = ParseType(depth + 1, true);
                    if (!argument || !At(']')) return std::nullopt;
                    ++_pos;
                } else {
                    argument = ParseType(depth + 1, false);
                    if (!argument) return std::nullopt;
                }
                type.Arguments.push_back(std::move(*argument));
                if (At(',')) {
                    ++_pos;
                    continue;
                }
                if (!At(']')) return std::nullopt;
                ++_pos;
                break;
            }
        }
        while (At('[') && At(']', 1)) {
            _pos += 2;
            ++type.ArrayRank;
        }
        if (qualified && At(',')) {
            const std::size_t libraryStart = ++_pos;
            while (_pos < _text.size() && _text[_pos] != '[' && _text[_pos] != ']') ++_pos;
            if (At('[')) return std::nullopt;
            type.Library = std::string(Trim(_text.substr(libraryStart, _pos - libraryStart)));
            if (type.Library.empty()) return std::nullopt;
        }
        return type;
    }

    std::string_view _text;
    std::size_t _pos = 0;
};

}  // namespace

// The result is a view into Name and must not outlive it. "A.B+C" gives "C", and a name without
// either separator comes back whole.
std::string_view TypeName::SimpleName() const {
    std::string_view name = Name;
    const auto cut = name.find_last_of(".+");
    return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

std::optional<TypeName> ParseTypeName(std::string_view text) {
    return Parser(text).Parse();
}

}  // namespace platform::nrbf::internal
