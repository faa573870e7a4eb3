#include "game/ui/screens/HitMarkerView.h"

#include "engine/animation/Tweens.h"
#include "engine/camera/Camera.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/screens/ScreenServices.h"

namespace game {

void HitMarkerView::OnWake() {
    mainCamera = engine::Camera::Main();
    if (hitMarker) hitMarker->GetTransform().SetLocalScale({0, 0, 0});
}

void HitMarkerView::OnStart() {
    if (hitMarker && !hitMarkerSequence.IsActive()) hitMarker->GetTransform().SetLocalScale({0, 0, 0});
}

void HitMarkerView::OnFrame() {
    if (_subscriptions.empty()) Subscribe();
}

void HitMarkerView::Subscribe() {
    for (auto* event : ScreenServices::Current().HitEvents)
        if (event)
            _subscriptions.emplace_back(event, event->Subscribe([this](engine::Vector3 at) { ShowHit(at); }));
}

void HitMarkerView::OnTeardown() {
    for (auto& [event, subscription] : _subscriptions) event->Unsubscribe(subscription);
    _subscriptions.clear();
}

void HitMarkerView::ShowHit(engine::Vector3 worldPosition) {
    const auto& sights = ScreenServices::Current().GunSightsCenter;
    std::optional<engine::Vector3> sightsCenter = sights ? sights() : std::nullopt;
    if (!sightsCenter || !hitMarker) return;
    if (!useHitPoint) worldPosition = *sightsCenter;
    if (!mainCamera) mainCamera = engine::Camera::Main();
    if (mainCamera) {
        const engine::Vector3 screen = mainCamera->WorldToScreenPoint(worldPosition);
        if (auto* rect = hitMarker->GetComponent<engine::ui::RectTransform>())
            rect->SetScreenPosition({screen.x, screen.y});
        else
            hitMarker->GetTransform().SetPosition({screen.x, screen.y, 0});
    }
    if (hitMarkerSequence.IsActive()) hitMarkerSequence.Kill();
    engine::Transform& marker = hitMarker->GetTransform();
    marker.SetLocalScale({0, 0, 0});
    engine::Ref<engine::Transform> target(&marker);
    hitMarkerSequence = engine::Tweens::NewSequence();
    hitMarkerSequence.Append(engine::Tweens::Scale(marker, 1.0f, 0.12f).SetEase(engine::Ease::OutQuad))
        .AppendInterval(0.1f)
        .Append(engine::Tweens::Scale(marker, 0.0f, 0.05f).SetEase(engine::Ease::Linear))
        .OnComplete([target] {
            if (target) target->SetLocalScale({0, 0, 0});
        });
}

void HitMarkerView::Serialize(engine::Fields& fields) {
    fields.Field("useHitPoint", useHitPoint);
    fields.Field("hitMarker", hitMarker);
}

}  // namespace game
