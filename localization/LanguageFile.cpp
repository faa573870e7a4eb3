#include "localization/LanguageFile.h"

#include "platform/text/Utf8.h"

namespace localization {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

void ReadLine(std::string_view line, std::size_t number, LanguageFile::Result& result) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0) return;
    if (!platform::IsValidUtf8(line)) result.InvalidUtf8Lines.push_back(number);
    if (line.size() - equals - 1 < 2) {
        result.EmptyTranslations.emplace_back(line);
        return;
    }
    result.Entries.emplace_back(std::string(line.substr(0, equals - 1)),
                                std::string(line.substr(equals + 2)));
}

}  // namespace

LanguageFile::Result LanguageFile::Parse(std::string_view content) {
    Result result;
    if (content.starts_with(BYTE_ORDER_MARK)) content.remove_prefix(BYTE_ORDER_MARK.size());
    for (std::size_t number = 1; !content.empty(); ++number) {
        const auto end = content.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            ReadLine(content, number, result);
            break;
        }
        ReadLine(content.substr(0, end), number, result);
        const bool crlf = content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n';
        content.remove_prefix(end + (crlf ? 2 : 1));
    }
    return result;
}

}  // namespace localization
