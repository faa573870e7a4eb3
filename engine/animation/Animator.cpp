#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

const std::string EMPTY;
constexpr const char* ANY_STATE = "Any";
// Passes of a looping state fired in one step at most, so a huge step cannot spin.
constexpr int MAX_PASSES_PER_STEP = 64;

float PassLength(const AnimatorController::State& state) {
    return state.Length > 0.0f ? state.Length : 0.0f;
}

}  // namespace

void Animator::Serialize(Fields& fields) {
    fields.Field("Controller", Controller);
    fields.Field("Speed", Speed);
    fields.Field("UnscaledTime", UnscaledTime);
    fields.Field("ApplyRootMotion", ApplyRootMotion);
}

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and builds, unlike std::hash.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    Controller = std::move(controller);
    Rebuild();
}

void Animator::Rebuild() {
    _built = Controller;
    _parameters.clear();
    _state = -1;
    _time = 0.0f;
    if (!Controller) return;
    for (const auto& parameter : Controller->Parameters)
        _parameters[StringToHash(parameter.Name)] = ParameterValue{
            parameter.Type == "Trigger", parameter.Type == "Trigger" ? false : parameter.Default};
    int initial = Controller->States.empty() ? -1 : 0;
    for (std::size_t i = 0; i < Controller->States.size(); ++i)
        if (Controller->States[i].Name == Controller->DefaultState) initial = static_cast<int>(i);
    if (initial >= 0) Enter(initial, 0.0f);
}

Animator::ParameterValue* Animator::FindParameter(int id, const char* action) {
    if (_built != Controller) Rebuild();
    auto it = _parameters.find(id);
    if (it != _parameters.end()) return &it->second;
    Log::Warning(std::string("Animator ") + action + ": no parameter with id " + std::to_string(id) + " on " +
                 GetGameObject().Name());
    return nullptr;
}

void Animator::SetBool(int id, bool value) {
    if (auto* parameter = FindParameter(id, "SetBool")) parameter->Value = value;
}

bool Animator::GetBool(int id) const {
    auto it = _parameters.find(id);
    return it != _parameters.end() && it->second.Value;
}

void Animator::SetTrigger(int id) {
    if (auto* parameter = FindParameter(id, "SetTrigger")) parameter->Value = true;
}

void Animator::ResetTrigger(int id) {
    if (auto* parameter = FindParameter(id, "ResetTrigger")) parameter->Value = false;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (_built != Controller) Rebuild();
    if (!Controller) return;
    for (std::size_t i = 0; i < Controller->States.size(); ++i)
        if (Controller->States[i].Name == state)
            return Enter(static_cast<int>(i), normalizedTime * PassLength(Controller->States[i]));
    Log::Warning("Animator Play: no state named " + std::string(state) + " on " + GetGameObject().Name());
}

const std::string& Animator::CurrentStateName() const {
    return _built && _state >= 0 ? _built->States[static_cast<std::size_t>(_state)].Name : EMPTY;
}

float Animator::NormalizedTime() const {
    if (!_built || _state < 0) return 0.0f;
    const float length = PassLength(_built->States[static_cast<std::size_t>(_state)]);
    return length > 0.0f ? _time / length : 1.0f;
}

void Animator::SetEventHandler(const std::string& function, EventHandler handler) {
    _handlers[function] = std::move(handler);
}

void Animator::RemoveEventHandler(const std::string& function) {
    _handlers.erase(function);
}

void Animator::OnEnable() {
    Rebuild();
}

void Animator::OnFrame() {
    const Time& time = Time::Current();
    Advance(static_cast<float>(UnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime()));
}

void Animator::Enter(int state, float seconds) {
    _state = state;
    _time = seconds;
    _justEntered = true;
}

void Animator::Advance(float seconds) {
    if (_built != Controller) Rebuild();
    if (!_built || _state < 0) return;
    // Copy: an event handler may switch controllers.
    const auto controller = _built;
    const auto& state = controller->States[static_cast<std::size_t>(_state)];
    const float length = PassLength(state);
    const float step = seconds * Speed * state.Speed;
    const float from = _time;
    float to = from + (step > 0.0f ? step : 0.0f);
    if (!state.Loop && to > length) to = length;
    _time = to;
    const bool includeFrom = _justEntered;
    _justEntered = false;
    const int stateBefore = _state;
    FireEvents(state, from, to, includeFrom);
    if (_built != controller || _state != stateBefore) return;

    if (step > 0.0f &&
        (state.RootMotionVelocity != Vector3::Zero || state.RootMotionAngularVelocity != Vector3::Zero)) {
        const float moved = to - from;
        const Vector3 deltaPosition = state.RootMotionVelocity * moved;
        const Quaternion deltaRotation = Quaternion::Euler(state.RootMotionAngularVelocity * moved);
        if (_rootMotion) {
            _rootMotion(deltaPosition, deltaRotation, GetTransform().Rotation() * deltaRotation);
        } else if (ApplyRootMotion) {
            Transform& transform = GetTransform();
            transform.SetLocalPosition(transform.LocalPosition() + transform.LocalRotation() * deltaPosition);
            transform.SetLocalRotation(transform.LocalRotation() * deltaRotation);
        }
    }
    TryTransition();
}

void Animator::FireEvents(const AnimatorController::State& state, float from, float to, bool includeFrom) {
    if (state.Events.empty()) return;
    const float length = PassLength(state);
    for (const auto& event : state.Events) {
        // Each pass of a looping state fires the event again; a one-shot state only once.
        int first = 0;
        int last = 0;
        if (state.Loop && length > 0.0f) {
            const float k = (from - event.Time) / length;
            first = includeFrom ? static_cast<int>(std::ceil(k)) : static_cast<int>(std::floor(k)) + 1;
            if (first < 0) first = 0;
            last = static_cast<int>(std::floor((to - event.Time) / length));
            if (last - first >= MAX_PASSES_PER_STEP) first = last - MAX_PASSES_PER_STEP + 1;
        }
        for (int pass = first; pass <= last; ++pass) {
            const float at = event.Time + static_cast<float>(pass) * length;
            const bool inRange = (includeFrom ? at >= from : at > from) && at <= to;
            if (!inRange) continue;
            auto handler = _handlers.find(event.Function);
            if (handler == _handlers.end() || !handler->second) {
                Log::Warning("Animation event " + Printable(event.Function) + " has no handler on " +
                             Printable(GetGameObject().Name()));
                continue;
            }
            auto call = handler->second;
            call(event);
        }
    }
}

bool Animator::ConditionHolds(const AnimatorController::Condition& condition) const {
    const bool value = GetBool(StringToHash(condition.Parameter));
    return condition.Mode == "IfNot" ? !value : value;
}

bool Animator::TryTransition() {
    const auto& controller = *_built;
    const auto& current = controller.States[static_cast<std::size_t>(_state)];
    for (const auto& transition : controller.Transitions) {
        const bool fromAny = transition.From == ANY_STATE;
        if (!fromAny && transition.From != current.Name) continue;
        if (fromAny && transition.To == current.Name) continue;
        // Without conditions a transition needs an exit time, or it would fire every frame.
        if (!transition.HasExitTime && transition.Conditions.empty()) continue;
        if (transition.HasExitTime && NormalizedTime() < transition.ExitTime) continue;
        bool holds = true;
        for (const auto& condition : transition.Conditions) holds = holds && ConditionHolds(condition);
        if (!holds) continue;
        int target = -1;
        for (std::size_t i = 0; i < controller.States.size(); ++i)
            if (controller.States[i].Name == transition.To) target = static_cast<int>(i);
        if (target < 0) continue;
        for (const auto& condition : transition.Conditions) {
            auto it = _parameters.find(StringToHash(condition.Parameter));
            if (it != _parameters.end() && it->second.Trigger) it->second.Value = false;
        }
        Enter(target, 0.0f);
        return true;
    }
    return false;
}

}  // namespace engine
