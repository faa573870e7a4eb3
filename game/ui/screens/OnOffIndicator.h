#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace game {

// A mark of the level map that is either passed or not, each with its own picture.
class OnOffIndicator : public engine::Component {
public:
    bool state = false;
    engine::Ref<engine::ui::Image> image;
    std::shared_ptr<engine::ui::Sprite> notPassed;
    std::shared_ptr<engine::ui::Sprite> passed;

    bool State() const { return state; }
    void SetState(bool value) {
        state = value;
        SetSpriteForState();
    }
    void SetSpriteForState();

    void Serialize(engine::Fields& fields) override;

protected:
    void OnWake() override { SetSpriteForState(); }
};

}  // namespace game
