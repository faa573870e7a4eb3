#include "game/combat/PlayerController.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/ICombatFlow.h"
#include "game/combat/IInputHandler.h"
#include "game/combat/ObjectBehaviourBase.h"

namespace game {

void PlayerController::Serialize(engine::Fields& fields) {
    fields.Field("_playerBehaviourBase", _playerBehaviourBase);
}

void PlayerController::OnEnable() {
    mainCamera.Reset(engine::Camera::Main());
    if (!_playerBehaviourBase)
        _playerBehaviourBase.Reset(GetGameObject().GetComponent<ObjectBehaviourBase>());
    _inputHandler.Reset(dynamic_cast<IInputHandler*>(_playerBehaviourBase.Get()));
}

void PlayerController::OnDisable() {
    // A release while disabled is never seen: the weapon must not go on firing when it comes
    // back.
    if (pressing) LetGo();
}

void PlayerController::LetGo() {
    pressing = false;
    if (auto* handler = _inputHandler.Get()) handler->SetShouldFire(false);
}

void PlayerController::OnFrame() {
    const engine::Input& input = engine::Input::Current();
    const engine::Vector2 pointer = input.PointerPosition();
    currentPosition = engine::Vector3(pointer.x, pointer.y, 0.0f);
    IInputHandler* handler = _inputHandler.Get();

    const auto* ui = GetGameObject().GetEngine().FindSystem<engine::ui::UiSystem>();
    const bool overInterface = ui && ui->IsPointerOverUi();
    if (overInterface || CombatFlow::Current().Paused()) {
        // A finger lifted here must not leave the weapon firing or turning on its own; the
        // release does not fire, since it did not land on the game.
        if ((input.PointerUp() || !input.PointerHeld()) && pressing) LetGo();
        if (handler && !pressing) handler->HandleInput(engine::Vector2(0.0f, 0.0f));
        return;
    }

    // In the order they happened, so that a tap whose press and release fall in one poll is a
    // press followed by a release.
    for (const auto& event : input.PointerEvents()) {
        using Kind = engine::Input::PointerEvent::Kind;
        if (event.Type == Kind::Down) {
            pressing = true;
            pressPosition = engine::Vector3(event.Position.x, event.Position.y, 0.0f);
            if (handler) handler->SetShouldFire(true);
        } else if (event.Type == Kind::Up) {
            pressing = false;
            if (handler) {
                handler->SetShouldFire(false);
                handler->HandleFire();
            }
        }
    }
    // A release that went unseen (the window lost the pointer) still lets go.
    if (pressing && !input.PointerHeld() && !input.PointerDown()) LetGo();
    if (!handler) return;

    if (pressing) {
        const engine::Vector2 delta = GetNormalizedDelta(pressPosition, currentPosition);
        const float width = static_cast<float>(engine::Screen::Current().Width());
        handler->HandleInput(engine::Vector2(delta.x * width * XSensitivity, delta.y * width * YSensitivity));
        pressPosition = currentPosition;
    } else {
        handler->HandleInput(engine::Vector2(0.0f, 0.0f));
    }
}

engine::Vector2 PlayerController::GetNormalizedDelta(engine::Vector3 start, engine::Vector3 final) const {
    // The camera may come alive after the controller (a child of the same weapon).
    const engine::Camera* camera = mainCamera ? mainCamera.Get() : engine::Camera::Main();
    if (!camera) return engine::Vector2(0.0f, 0.0f);
    const engine::Vector3 a = camera->ScreenToViewportPoint(start);
    const engine::Vector3 b = camera->ScreenToViewportPoint(final);
    const auto& screen = engine::Screen::Current();
    const float aspect = static_cast<float>(screen.Height()) / static_cast<float>(screen.Width());
    return engine::Vector2(b.x - a.x, (b.y - a.y) * aspect);
}

}  // namespace game
