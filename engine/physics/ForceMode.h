#pragma once

namespace engine {

// How AddForce and AddExplosionForce treat their amount.
enum class ForceMode {
    Force,           // mass times acceleration, spread over the next step
    Acceleration,    // spread over the next step, whatever the mass
    Impulse,         // an instant change of momentum
    VelocityChange,  // an instant change of velocity, whatever the mass
};

}  // namespace engine
