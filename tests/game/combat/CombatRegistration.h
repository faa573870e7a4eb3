#pragma once

#include "engine/animation/RegisterAnimation.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/camera/RegisterCamera.h"
#include "engine/core/Registry.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/render/RegisterRender.h"
#include "engine/ui/RegisterUi.h"
#include "game/combat/RegisterCombat.h"

namespace game::test {

// Combat's components with the engine packages they stand on, as a game scene needs them.
inline void RegisterCombatWithEngine(engine::Registry& registry) {
    engine::RegisterPhysics(registry);
    engine::RegisterAnimation(registry);
    engine::RegisterAudio(registry);
    engine::RegisterCamera(registry);
    engine::render::RegisterRender(registry);
    engine::ui::RegisterUi(registry);
    RegisterCombat(registry);
}

}  // namespace game::test
