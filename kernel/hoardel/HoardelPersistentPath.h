#pragma once

#include <string>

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
    HoardelPersistentPath(std::string id, HoardelErrorHandler onError, bool autoSave);

    std::string _path;
};

}  // namespace kernel
