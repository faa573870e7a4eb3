#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace game {

class IInputHandler;
class ObjectBehaviourBase;

// Turns the primary pointer into the weapon's turning input and its press and release.
class PlayerController : public engine::Component {
public:
    // Multiply the weapon's turn per pixel of drag (its rotationSpeed per screen width).
    static inline float XSensitivity = 3.5f;
    static inline float YSensitivity = 3.5f;

    void Serialize(engine::Fields& fields) override;

    // The viewport delta of two screen points, y in units of the screen width.
    engine::Vector2 GetNormalizedDelta(engine::Vector3 start, engine::Vector3 final) const;

protected:
    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    void LetGo();

    engine::Ref<ObjectBehaviourBase> _playerBehaviourBase;
    engine::Ref<IInputHandler> _inputHandler;
    engine::Ref<engine::Camera> mainCamera;
    engine::Vector3 pressPosition;
    engine::Vector3 currentPosition;
    bool pressing = false;
};

}  // namespace game
