#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace localization {

// A language file: UTF-8 text (a byte-order mark is skipped), one "key = text" entry a line,
// lines ending in CR LF, LF or CR. The character on each side of the first "=" is dropped,
// whatever it is; nothing else is trimmed, and the text runs to the end of the line. A line
// without "=", or starting with one, is a comment. A line with fewer than two characters after
// its "=" is skipped and reported. Parsing never fails and never throws on any input.
class LanguageFile {
public:
    struct Result {
        // In file order; a key may repeat (the reader decides which one wins).
        std::vector<std::pair<std::string, std::string>> Entries;
        // Each skipped short line, whole, for the "Empty translation: " warning.
        std::vector<std::string> EmptyTranslations;
        // Numbers (from 1) of the entry lines that are not well-formed UTF-8; they are read all
        // the same, and the reader warns.
        std::vector<std::size_t> InvalidUtf8Lines;
    };

    static Result Parse(std::string_view content);
};

}  // namespace localization
