#include "engine/animation/Tween.h"

#include "engine/animation/internal/TweenCore.h"

namespace engine {

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (_core) {
        _core->EaseType = ease;
        _core->Overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (_core) _core->Delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_core) {
        _core->Loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        _core->Loop = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (_core) _core->Relative = relative;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (_core) _core->Unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (_core) {
        _core->Target = target;
        _core->TargetObject.Reset();
        _core->TargetIsObject = false;
    }
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (_core) {
        _core->Target = target;
        _core->TargetObject.Reset(const_cast<Object*>(target));
        _core->TargetIsObject = target != nullptr;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (_core) _core->OnStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (_core) _core->OnUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_core) _core->OnComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!_core || !_core->Active()) return;
    if (complete && !_core->LinkDead()) _core->CompleteNow();
    _core->Killed = true;
}

void Tween::Pause() {
    if (_core) _core->Paused = true;
}

void Tween::Play() {
    if (_core) _core->Paused = false;
}

bool Tween::IsActive() const {
    return _core && _core->Active();
}
bool Tween::IsPlaying() const {
    return IsActive() && !_core->Paused;
}
bool Tween::IsComplete() const {
    return _core && _core->Completed;
}

float Tween::Duration(bool includeLoops) const {
    if (!_core) return 0.0f;
    return includeLoops ? static_cast<float>(_core->FullDuration()) : _core->Duration;
}

float Tween::Elapsed() const {
    return _core ? static_cast<float>(_core->Elapsed) : 0.0f;
}

}  // namespace engine
