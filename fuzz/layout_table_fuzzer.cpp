// A font's substitution and positioning tables on any bytes: every lookup is read or refused as
// damaged, never a read past the table or a hang, whatever its counts and offsets say.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/ui/internal/LayoutTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte says which table the rest is: odd for positioning.
    const bool positioning = (data[0] & 1) != 0;
    const engine::ui::internal::LayoutTable table(std::span(data + 1, size - 1), positioning);
    engine::ui::internal::LookupStarts starts(4096);
    for (unsigned lookup = 0; lookup < 64; ++lookup) {
        table.MarkStarts(lookup, starts);
        table.IsPairKerning(lookup);
    }
    return 0;
}
