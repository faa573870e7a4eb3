#include <cstddef>
#include <cstdint>

#include "fuzz/RoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckReadWriteStable({data, size});
    return 0;
}
