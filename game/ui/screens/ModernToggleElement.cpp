#include "game/ui/screens/ModernToggleElement.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "game/ui/screens/Placement.h"
#include "game/ui/screens/ScreenServices.h"
#include "game/ui/screens/Shown.h"

namespace game {

void ModernToggleElement::Set(bool isOn) {
    if (_sliding) StopRoutine(_slide);
    _sliding = false;
    state = isOn;
    ShowPictures(isOn);
    StateChanged.Raise(state);
    engine::Ref<engine::Transform> end = isOn ? opened : closed;
    if (knob && end) PlaceOn(*knob, *end);
}

void ModernToggleElement::OnPointerClick(const engine::ui::PointerEventData& /*data*/) {
    if (_sliding || !knob || !opened || !closed) return;
    _sliding = true;
    ScreenServices::PlayButtonClickSound();
    _slide = StartRoutine(Slide());
}

engine::Routine ModernToggleElement::Slide() {
    const engine::Vector2 from = PlacedAt(*(state ? opened : closed));
    const engine::Vector2 to = PlacedAt(*(state ? closed : opened));
    const bool final = !state;
    const float span = (to - from).Magnitude();
    float t = span > 0 ? (PlacedAt(*knob) - from).Magnitude() / span : 1.0f;
    bool announced = false;
    auto announce = [&] {
        if (announced) return;
        announced = true;
        ShowPictures(final);
        StateChanged.Raise(final);
    };
    while (t < 1) {
        PlaceAt(*knob, from + (to - from) * std::clamp(t, 0.0f, 1.0f));
        if (t > 0.5f) announce();
        co_await engine::NextFrame();
        const float duration = std::max(animationDuration, 1e-6f);
        t += static_cast<float>(engine::Time::Current().UnscaledDeltaTime()) / duration;
    }
    PlaceAt(*knob, to);
    announce();
    state = final;
    _sliding = false;
}

void ModernToggleElement::ShowPictures(bool on) {
    SetShown(onKnob, on);
    SetShown(offKnob, !on);
}

void ModernToggleElement::Serialize(engine::Fields& fields) {
    fields.Field("state", state);
    fields.Field("animationDuration", animationDuration);
    fields.Field("knob", knob);
    fields.Field("closed", closed);
    fields.Field("opened", opened);
    fields.Field("offKnob", offKnob);
    fields.Field("onKnob", onKnob);
}

}  // namespace game
