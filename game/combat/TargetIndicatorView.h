#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// An enemy's on-screen marker: follows the enemy's screen point (also when it is behind the
// camera, on the side where it is), sticks to the border with an arrow that points towards
// the enemy when it is off it, and grows with distance (gone when very close). Without a
// target its picture and text turn fully transparent.
class TargetIndicatorView : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> player;
    // The picture's sprite, as the enemy's icon names it: "UI/Markers/<name>".
    std::string indicatorSprite;
    engine::Ref<engine::ui::Image> indicatorImage;

    bool IsShown() const { return _shown; }
    bool ArrowActive() const { return _arrowActive; }
    engine::Vector2 ClampedPosition() const { return _clampedPosition; }
    float Distance() const { return _distance; }
    // The marker's scale for a target-to-player distance; none means "leave it as it is".
    float ScaleFor(float distance, float current) const;

    void Serialize(engine::Fields& fields) override;

protected:
    void OnEnable() override;
    void OnLateFrame() override;

private:
    void ShowPicture(bool shown);
    void PointArrow();

    engine::Ref<engine::GameObject> _indicatorDirectionImage;
    engine::Ref<engine::ui::Text> _indicatorText;
    std::string _loadedSprite;
    std::string _arrowSprite;
    engine::Color _indicatorImageColor = engine::Color::White;
    engine::Vector2 _markerSize{64.0f, 64.0f};
    engine::Vector2 _ScreenMin;
    engine::Vector2 _ScreenMax;
    float _distance = 0.0f;
    float _distanceLimitScaling = 35.0f;
    float _distanceLimitDissappearing = 15.0f;
    engine::Vector2 _rawPosition;
    engine::Vector2 _clampedPosition;
    bool _shown = false;
    bool _arrowActive = false;
};

}  // namespace game
