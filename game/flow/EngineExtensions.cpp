#include "game/flow/EngineExtensions.h"

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"

namespace game {

namespace {

std::string Line(const engine::Object* object, std::string_view message) {
    return "[" + (object ? object->Name() : std::string("null")) + "]: " + std::string(message);
}

}  // namespace

engine::Transform* EngineExtensions::RandomChild(const engine::Transform& transform) {
    if (transform.ChildCount() == 0) return nullptr;
    return transform.GetChild(engine::Random::Current().Range(0, transform.ChildCount()));
}

bool EngineExtensions::Includes(std::uint32_t mask, int layer) {
    const std::uint32_t bit = 1u << (static_cast<unsigned>(layer) % 32u);
    return static_cast<std::int32_t>(mask & bit) > 0;
}

engine::Vector2 EngineExtensions::WorldToScreenPointProjected(const engine::Camera& camera,
                                                              engine::Vector3 worldPos) {
    return camera.WorldToScreenPointProjected(worldPos);
}

void EngineExtensions::Log(const engine::Object* object, std::string_view message) {
    engine::Log::Info(Line(object, message));
}

void EngineExtensions::LogWarning(const engine::Object* object, std::string_view message) {
    engine::Log::Warning(Line(object, message));
}

void EngineExtensions::LogError(const engine::Object* object, std::string_view message) {
    engine::Log::Error(Line(object, message));
}

}  // namespace game
