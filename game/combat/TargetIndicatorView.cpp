#include "game/combat/TargetIndicatorView.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void TargetIndicatorView::Serialize(engine::Fields& fields) {
    fields.Field("indicatorImage", indicatorImage);
    fields.Field("_indicatorDirectionImage", _indicatorDirectionImage);
    fields.Field("_indicatorText", _indicatorText);
    fields.Field("_indicatorImageColor", _indicatorImageColor);
    fields.Field("_markerSize", _markerSize);
    fields.Field("_distanceLimitScaling", _distanceLimitScaling);
    fields.Field("_distanceLimitDissappearing", _distanceLimitDissappearing);
}

float TargetIndicatorView::ScaleFor(float distance, float current) const {
    if (distance < _distanceLimitDissappearing) return 0.0f;
    if (distance < _distanceLimitScaling) return distance / _distanceLimitScaling;
    if (distance > _distanceLimitScaling) return 1.0f;
    return current;
}

void TargetIndicatorView::OnEnable() {
    const engine::Rect safe = engine::Screen::Current().SafeArea();
    _ScreenMin = _markerSize * 0.5f;
    _ScreenMax = engine::Vector2(safe.width - _ScreenMin.x, safe.height - _ScreenMin.y);
}

void TargetIndicatorView::ShowPicture(bool shown) {
    if (auto* image = indicatorImage.Get()) {
        if (shown && indicatorSprite != _loadedSprite) {
            _loadedSprite = indicatorSprite;
            image->Sprite = engine::Engine::Current().GetResources().Load<engine::ui::Sprite>(
                "UI/Markers/" + indicatorSprite);
        }
        engine::Color color = _indicatorImageColor;
        if (!shown) color.a = 0.0f;
        image->Color = color;
    }
    if (auto* text = _indicatorText.Get()) text->Color = shown ? engine::Color::White : engine::Color::Clear;
}

// The arrow sits on the marker's side towards the enemy, pointing that way: the interface
// does not turn pictures, so it shows the picture of the nearest of four directions.
void TargetIndicatorView::PointArrow() {
    auto* arrow = _indicatorDirectionImage.Get();
    auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>();
    if (!arrow || !rect || !_arrowActive) return;
    const engine::Vector2 centre(static_cast<float>(engine::Screen::Current().Width()) * 0.5f,
                                 static_cast<float>(engine::Screen::Current().Height()) * 0.5f);
    const engine::Vector2 out = _rawPosition - centre;
    if (out.Magnitude() <= 1e-5f) return;
    const engine::Vector2 direction = out.Normalized();
    const bool sideways = std::fabs(direction.x) > std::fabs(direction.y);
    const char* name = sideways ? (direction.x > 0 ? "ArrowRight" : "ArrowLeft")
                                : (direction.y > 0 ? "ArrowUp" : "ArrowDown");
    if (auto* place = arrow->GetComponent<engine::ui::RectTransform>())
        place->AnchoredPosition = direction * (_markerSize.x * 0.75f);
    if (auto* image = arrow->GetComponent<engine::ui::Image>(); image && _arrowSprite != name) {
        _arrowSprite = name;
        image->Sprite = engine::Engine::Current().GetResources().Load<engine::ui::Sprite>(
            std::string("UI/Markers/") + name);
    }
}

void TargetIndicatorView::OnLateFrame() {
    auto* followed = target.Get();
    const engine::Camera* camera = engine::Camera::Main();
    _shown = followed && camera;
    ShowPicture(_shown);
    if (!_shown) return;
    _rawPosition = camera->WorldToScreenPointProjected(followed->Position());
    const auto& screen = engine::Screen::Current();
    const bool inside = _rawPosition.x >= 0 && _rawPosition.y >= 0 &&
                        _rawPosition.x <= static_cast<float>(screen.Width()) &&
                        _rawPosition.y <= static_cast<float>(screen.Height());
    _arrowActive = !inside;
    if (auto* arrow = _indicatorDirectionImage.Get()) arrow->SetActive(_arrowActive);
    _clampedPosition = engine::Vector2(std::clamp(_rawPosition.x, _ScreenMin.x, _ScreenMax.x),
                                       std::clamp(_rawPosition.y, _ScreenMin.y, _ScreenMax.y));
    if (auto* rect = GetGameObject().GetComponent<engine::ui::RectTransform>())
        rect->SetScreenPosition(_clampedPosition);
    else
        GetTransform().SetPosition(engine::Vector3(_clampedPosition.x, _clampedPosition.y, 0.0f));
    PointArrow();
    if (auto* watcher = player.Get()) {
        _distance = engine::Vector3::Distance(followed->Position(), watcher->Position());
        const float scale = ScaleFor(_distance, GetTransform().LocalScale().x);
        GetTransform().SetLocalScale(engine::Vector3(scale, scale, scale));
    }
}

}  // namespace game
