// The input script parser on any bytes: a script parses or is refused with a reason, never a
// crash; the reason is one line of printable text of a sane length whatever the script held.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = engine::InputScript::Parse(text, &error);
    if (script) return 0;
    if (error.empty() || error.size() > 400) std::abort();
    for (const char c : error)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) std::abort();
    return 0;
}
