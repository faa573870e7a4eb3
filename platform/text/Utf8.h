#pragma once

#include <string_view>

namespace platform {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
// Text from a managed writer or an authored file is always that; anything else is damage.
bool IsValidUtf8(std::string_view text);

}  // namespace platform
