#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/combat/ISliderView.h"

namespace engine::ui {
class Image;
}

namespace game {

// The plain health bar of the combat templates: it holds the value and, when it has one, fills
// its bar image by it.
class HealthSliderView : public engine::Component, public ISliderView {
public:
    engine::Ref<engine::ui::Image> fill;

    float Value() const override { return _value; }
    void SetValue(float value) override;
    void Serialize(engine::Fields& fields) override;

protected:
    void OnWake() override;

private:
    float _value = 1.0f;
};

}  // namespace game
