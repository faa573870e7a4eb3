#pragma once

#include "engine/core/GameObject.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::test {

// An engine on a virtual clock with this package's test resources; frames of 0.02 s, one
// fixed step each.
class AnimationFixture : public EngineFixture {
protected:
    AnimationFixture()
        : EngineFixture({.Resources = "tests/engine/animation/data/resources", .Tag = "engine-animation"}) {}

    void SetTimeScale(double scale) { Engine->GetTime().SetTimeScale(scale); }
};

}  // namespace engine::test
