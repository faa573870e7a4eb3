#pragma once

#include <string_view>

namespace platform::nrbf::internal {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. A managed writer
// only ever produces such text, so anything else is damage.
bool IsValidUtf8(std::string_view text);

}  // namespace platform::nrbf::internal
