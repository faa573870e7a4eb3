#include "game/combat/Rotateobject.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace game {

void Rotateobject::Serialize(engine::Fields& fields) {
    fields.Field("speed", speed);
}

void Rotateobject::OnStart() {
    GetTransform().Rotate(engine::Vector3(0.0f, engine::Random::Current().Range(0.0f, 360.0f), 0.0f));
}

void Rotateobject::OnFrame() {
    GetTransform().Rotate(
        engine::Vector3(0.0f, speed * static_cast<float>(engine::Time::Current().DeltaTime()), 0.0f));
}

}  // namespace game
