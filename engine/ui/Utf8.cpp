#include "engine/ui/Utf8.h"

namespace engine::ui {

void DecodeUtf8(std::string_view text, std::vector<std::uint32_t>& out) {
    std::size_t i = 0;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 1;
        std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        std::size_t at = i + 1;
        for (int k = 1; k < length; ++k, ++at) {
            if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) break;
            code = (code << 6) | (static_cast<unsigned char>(text[at]) & 0x3F);
        }
        if (length == 1 && lead >= 0x80) code = 0xFFFD;
        out.push_back(code);
        // Continuation bytes are skipped; stray ones count for nothing, as in the parser.
        i = at;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
}

}  // namespace engine::ui
