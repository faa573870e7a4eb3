#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

const std::string& Component::Name() const {
    return _gameObject->Name();
}

void Component::Serialize(Fields& /*fields*/) {}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_gameObject->ActiveInHierarchy() || IsDestroying()) return;
    Engine& engine = _gameObject->GetEngine();
    if (enabled)
        engine.EnableComponent(*this);
    else
        engine.DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return _gameObject->GetEngine().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    _gameObject->GetEngine().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    _gameObject->GetEngine().Routines().StopAll(this);
}

}  // namespace engine
