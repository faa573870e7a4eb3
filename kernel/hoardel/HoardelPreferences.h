#pragma once

#include <string>

#include "kernel/hoardel/Hoardel.h"

namespace kernel {

// A store kept as Base64 text under one key of the preferences store.
class HoardelPreferences : public Hoardel {
public:
    // Encodes at once; the preferences are written and flushed at the next drain of the
    // main-thread queue, so successive saves land in order, each with the map of its call.
    void Save() override;

private:
    friend class Hoardel;
    HoardelPreferences(std::string id, HoardelErrorHandler onError, bool autoSave)
        : Hoardel(std::move(id), std::move(onError), autoSave) {}

    // Fills the map from the preferences; `missingMessage` is logged when there is no entry.
    void Load(std::string_view missingMessage, const std::string& passPhrase);
};

}  // namespace kernel
