#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::ui {

// UTF-8 to code points, appended to `out`; a malformed byte reads as U+FFFD, so counts match
// the rich text parser's (which counts every byte that is not a continuation byte).
void DecodeUtf8(std::string_view text, std::vector<std::uint32_t>& out);

}  // namespace engine::ui
