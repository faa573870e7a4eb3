#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

// Whatever the reader accepts must be writable, and writing what was read back must be stable.
// Bytes are compared rather than maps so that NaN values cannot fool the check.
inline void CheckReadWriteStable(std::span<const uint8_t> stream) {
    using namespace platform::nrbf;
    const ReadResult first = ReadObjectMap(stream);
    if (!first) {
        if (first.Error.empty()) std::abort();
        return;
    }
    const WriteResult written = WriteObjectMap(*first.Map);
    if (!written) {
        std::fprintf(stderr, "read map not writable: %s\n", written.Error.c_str());
        std::abort();
    }
    const ReadResult second = ReadObjectMap(*written.Bytes);
    if (!second) {
        std::fprintf(stderr, "our stream not readable: %s\n", second.Error.c_str());
        std::abort();
    }
    const WriteResult rewritten = WriteObjectMap(*second.Map);
    if (!rewritten || *rewritten.Bytes != *written.Bytes) {
        std::fprintf(stderr, "rewrite differs\n");
        std::abort();
    }
}
