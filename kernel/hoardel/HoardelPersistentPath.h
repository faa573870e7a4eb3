#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/hoardel/Hoardel.h"

namespace kernel {

// A store kept as one file in the persistent data folder.
class HoardelPersistentPath : public Hoardel {
public:
    // Replaces the file atomically, on the calling thread: a crash leaves the old store or the
    // new one. A failed write is logged only; the map keeps its values for the next save.
    void Save() override;

    // Where the store lives.
    const std::string& Path() const { return _path; }

private:
    friend class Hoardel;

    // The stored bytes, or none with `failure` saying why the file cannot be opened (too large,
    // unreadable, not a regular file); such a file is first moved out of the way of the next
    // save, and `failure` says where. Touches only the file system: safe on a worker.
    std::vector<std::uint8_t> ReadOrMoveAside(std::uintmax_t maxBytes, std::string& failure) const;

    HoardelPersistentPath(std::string id, HoardelErrorHandler onError, bool autoSave);

    std::string _path;
};

}  // namespace kernel
