#include "tests/game/combat/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEvent.h"
#include "engine/time/Time.h"
#include "game/combat/AirChaseEnemyVehicleBehaviour.h"
#include "game/combat/EnemyMortarBulletBehaviour.h"
#include "game/combat/FuryRoadEnemyVehicleBehaviour.h"
#include "game/combat/ICombatFlow.h"
#include "game/combat/ICombatLevel.h"
#include "game/combat/MachineGunPlayerBehaviour.h"
#include "game/combat/MortarBulletBehaviour.h"
#include "game/combat/MortarPlayerBehaviour.h"
#include "game/combat/PlayerController.h"

namespace game::test {
namespace {

float Wrap(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees < -180.0f) degrees += 360.0f;
    return degrees;
}

// The pitch and yaw that point a weapon's forward along a direction.
engine::Vector2 AnglesOf(engine::Vector3 direction) {
    const engine::Vector3 euler = engine::Quaternion::LookRotation(direction).EulerAngles();
    return engine::Vector2(Wrap(euler.x), Wrap(euler.y));
}

}  // namespace

engine::Vector2 AutoPlayer::Centre() const {
    const auto& screen = engine::Screen::Current();
    return engine::Vector2(std::round(screen.Width() * 0.5f), std::round(screen.Height() * 0.75f));
}

void AutoPlayer::Press(engine::Vector2 at) {
    _finger = at;
    _down = true;
    _input.Feed(engine::InputEvent::PointerDown(at));
}

void AutoPlayer::Release() {
    _down = false;
    _input.Feed(engine::InputEvent::PointerUp(_finger));
}

PlayerBehaviourBase* AutoPlayer::Player() const {
    ICombatLevel* level = CombatFlow::Current().CurrentLevel();
    return level ? level->Player() : nullptr;
}

ObjectBehaviourBase* AutoPlayer::PickTarget() const {
    const auto& scenes = _engine.Scenes();
    std::vector<ObjectBehaviourBase*> candidates;
    // A bonus level is won by its enemy cars; its armed characters do not count.
    for (auto* car : scenes.FindObjectsByType<AirChaseEnemyVehicleBehaviour>()) candidates.push_back(car);
    for (auto* car : scenes.FindObjectsByType<FuryRoadEnemyVehicleBehaviour>()) candidates.push_back(car);
    if (candidates.empty())
        for (auto* enemy : scenes.FindObjectsByType<EnemyBehaviourBase>())
            if (!enemy->Persistent && enemy->Target) candidates.push_back(enemy);
    ObjectBehaviourBase* best = nullptr;
    float bestDistance = 0.0f;
    const engine::Vector3 from = Player()->GetTransform().Position();
    for (auto* enemy : candidates) {
        if (enemy->IsDestroyed() || !enemy->GetGameObject().ActiveInHierarchy()) continue;
        const float distance = (enemy->GetTransform().Position() - from).Magnitude();
        if (!best || distance < bestDistance) {
            best = enemy;
            bestDistance = distance;
        }
    }
    return best;
}

float AutoPlayer::DegreesPerPixel() const {
    auto* player = Player();
    const float width = static_cast<float>(engine::Screen::Current().Width());
    return player && width > 0 ? PlayerController::XSensitivity * player->Settings().rotationSpeed / width
                               : 0.0f;
}

bool AutoPlayer::TurnBy(engine::Vector2 error, float tolerance) {
    const float perPixel = DegreesPerPixel();
    if (perPixel <= 0.0f) return false;
    // Closer than half a pixel's turn is as close as a finger gets.
    tolerance = std::max(tolerance, perPixel * 0.5f);
    if (std::fabs(error.x) <= tolerance && std::fabs(error.y) <= tolerance) return true;
    // What the screen shows of a move may come some frames and a physics step later (the
    // controller, then the weapon, then the marker): look again before the next one.
    const engine::Time& time = engine::Time::Current();
    const double now = time.CurrentTime();
    if (time.FrameCount() - _movedFrame < 3 || now - _movedAt < time.FixedDeltaTime() * 2.5) return false;
    // Whole pixels only, at least one while the error is above the tolerance.
    auto pixels = [&](float degrees) {
        if (std::fabs(degrees) <= tolerance) return 0.0f;
        const float p = std::round(degrees / perPixel * 0.6f);
        return std::clamp(p == 0.0f ? std::copysign(1.0f, degrees) : p, -120.0f, 120.0f);
    };
    const engine::Vector2 step(pixels(error.y), pixels(error.x));
    engine::Vector2 next = _finger + step;
    const auto& screen = engine::Screen::Current();
    if (!_down || next.x < 20 || next.x > screen.Width() - 20 || next.y < 20 ||
        next.y > screen.Height() - 20) {
        // Lift and put the finger down again where there is room to drag.
        if (_down) Release();
        Press(Centre());
        return false;
    }
    PixelsDragged += static_cast<long>(std::fabs(step.x) + std::fabs(step.y));
    _finger = next;
    _input.Feed(engine::InputEvent::PointerMove(_finger));
    _movedAt = now;
    _movedFrame = time.FrameCount();
    return false;
}

void AutoPlayer::CountShots() {
    std::set<const void*> inFlight;
    for (auto* bullet : _engine.Scenes().FindObjectsByType<BulletBehaviourBase>()) {
        if (dynamic_cast<EnemyMortarBulletBehaviour*>(bullet)) continue;
        inFlight.insert(bullet);
        if (!_inFlight.contains(bullet)) ++ShotsFired;
    }
    _inFlight = std::move(inFlight);
}

void AutoPlayer::Step() {
    CountShots();
    auto* player = Player();
    if (player != _player.Get()) {
        // A new weapon (the next level or stage): start from a lifted finger.
        if (_down) Release();
        _player.Reset(player);
        _mortarStep = MortarStep::Aiming;
        _shell.Reset();
        _aimed.reset();
        _lastPositions.clear();
    }
    // A finger put down while the game is paused (the fade between stages) is not a press the
    // weapon hears: lift it and wait.
    if (!player || player->IsDestroyed() || player->Stopped || CombatFlow::Current().Paused()) {
        if (_down) Release();
        return;
    }
    if (auto* mortar = dynamic_cast<MortarPlayerBehaviour*>(player)) {
        if (_shell && _mortarStep == MortarStep::Flying) {
            auto* shell = _shell->GetComponent<MortarBulletBehaviour>();
            if (shell && shell->IsExploded() && _aimed) {
                Landings.push_back({*_aimed, _shell->GetTransform().Position()});
                _aimed.reset();
            }
            if (mortar->IsFired()) return;
            _shell.Reset();
            _mortarStep = MortarStep::Aiming;
        }
    }
    ObjectBehaviourBase* target = PickTarget();
    if (!target) {
        if (_down) Release();
        return;
    }
    if (dynamic_cast<MortarPlayerBehaviour*>(player))
        StepMortar(*target);
    else
        StepGun(*target);
}

void AutoPlayer::StepGun(ObjectBehaviourBase& target) {
    auto* gun = static_cast<MachineGunPlayerBehaviour*>(Player());
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera || !gun->SightsCenter()) return;
    // Where the enemy shows on the screen now and where it will be when a bullet gets there.
    const engine::Vector3 position = target.GetTransform().Position() + engine::Vector3(0, 1, 0);
    const float dt = static_cast<float>(engine::Time::Current().DeltaTime());
    engine::Vector3 velocity;
    if (auto last = _lastPositions.find(&target); last != _lastPositions.end() && dt > 0)
        velocity = (position - last->second) / dt;
    _lastPositions[&target] = position;
    const engine::Vector3 eye = camera->GetTransform().Position();
    const float flight = (position - eye).Magnitude() / gun->BulletSpeed;
    const engine::Vector3 aim = position + velocity * flight;
    // The turn from the sight's place on the screen to the enemy's, as seen through the camera,
    // in the frame of whatever carries the gun.
    const engine::Transform& ground = gun->GetTransform();
    const engine::Vector2 toEnemy = AnglesOf(ground.InverseTransformDirection(aim - eye));
    const engine::Vector2 toSight =
        AnglesOf(ground.InverseTransformDirection(gun->SightsCenter()->Position() - eye));
    const engine::Vector2 error(Wrap(toEnemy.x - toSight.x), Wrap(toEnemy.y - toSight.y));
    if (!_down) Press(Centre());
    TurnBy(error, 0.2f);
}

void AutoPlayer::StepMortar(ObjectBehaviourBase& target) {
    auto* mortar = static_cast<MortarPlayerBehaviour*>(Player());
    const engine::Transform* marker = mortar->TargetTransform();
    if (!marker) return;
    // The ground marker against the enemy, seen from the mortar: the turn between them, and
    // the distance between them along the line of fire as the pitch that covers it (the range
    // a pixel of drag moves the marker, which a player learns by dragging).
    const engine::Vector3 from = mortar->GetTransform().Position();
    const engine::Vector3 enemy = target.GetTransform().Position() - from;
    const engine::Vector3 aimed = marker->Position() - from;
    const float degrees = 180.0f / 3.14159265f;
    const float rangePerDegree = (mortar->effectiveFiringRange.y - mortar->effectiveFiringRange.x) /
                                 (mortar->RotationXRange.y - mortar->RotationXRange.x);
    const engine::Vector2 error(
        (std::hypot(enemy.x, enemy.z) - std::hypot(aimed.x, aimed.z)) / rangePerDegree,
        Wrap((std::atan2(enemy.x, enemy.z) - std::atan2(aimed.x, aimed.z)) * degrees));
    // Close enough when the marker sits well inside the blast around the enemy.
    const auto* shell = mortar->BulletTemplate
                            ? mortar->BulletTemplate->Prototype().GetComponent<MortarBulletBehaviour>()
                            : nullptr;
    const float reach = shell ? 0.5f * static_cast<float>(shell->Radius) : 1.0f;
    const bool onTarget = std::hypot(enemy.x - aimed.x, enemy.z - aimed.z) <= reach;
    switch (_mortarStep) {
        case MortarStep::Aiming:
            if (!onTarget && !TurnBy(error, 0.0f)) return;
            if (_down) Release();
            _mortarStep = MortarStep::Settling;
            _settleFrames = 0;
            return;
        case MortarStep::Settling:
            // Let the aim reach the ground marker before firing.
            if (++_settleFrames < 5) return;
            if (!onTarget) {
                _mortarStep = MortarStep::Aiming;
                return;
            }
            _aimed = mortar->TargetTransform()->Position();
            _mortarStep = MortarStep::Pressing;
            return;
        case MortarStep::Pressing: {
            const engine::Camera* camera = engine::Camera::Main();
            auto* button = mortar->GetTransform().Find("FireButton");
            const engine::Vector3 screen = camera->WorldToScreenPoint(button->Position());
            Press(engine::Vector2(std::round(screen.x), std::round(screen.y)));
            _mortarStep = MortarStep::Releasing;
            return;
        }
        case MortarStep::Releasing:
            Release();
            _mortarStep = MortarStep::Flying;
            _shell.Reset();
            return;
        case MortarStep::Flying:
            if (!_shell) {
                if (auto* shell = mortar->ShellInFlight()) _shell.Reset(&shell->GetGameObject());
            }
            if (!mortar->IsFired() && !_shell) _mortarStep = MortarStep::Aiming;
            return;
    }
}

}  // namespace game::test
