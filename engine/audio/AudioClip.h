#pragma once

#include "engine/core/Resource.h"
// Resource fields that hold clips need the loader template.
#include "engine/core/Resources.h"

namespace engine {

// A sound among the resources. Nothing is ever heard, so a clip is only its length: the
// resource "Audio/Click" is the descriptor Audio/Click.json, {"Length": 0.25}.
class AudioClip final : public Resource {
public:
    // Seconds.
    float Length = 0.0f;

    void Serialize(Fields& fields) override;
};

}  // namespace engine
