#include "engine/animation/RegisterAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/animation/CarAIDriver.h"
#include "engine/animation/CarController.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SplineFollower.h"
#include "engine/animation/SplinePath.h"
#include "engine/animation/WaypointCircuit.h"
#include "engine/animation/WaypointProgressTracker.h"
#include "engine/core/Registry.h"

namespace engine {

void RegisterAnimation(Registry& registry) {
    registry.AddComponent<Animator>("Animator");
    registry.AddComponent<ParticleSystem>("ParticleSystem");
    registry.AddComponent<SplinePath>("SplinePath");
    registry.AddComponent<SplineFollower>("SplineFollower");
    registry.AddComponent<WaypointCircuit>("WaypointCircuit");
    registry.AddComponent<WaypointProgressTracker>("WaypointProgressTracker");
    registry.AddComponent<CarAIDriver>("CarAIDriver");
    registry.AddComponent<CarController>("CarController");
}

}  // namespace engine
