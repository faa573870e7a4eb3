#pragma once

#include "engine/core/Ref.h"
#include "game/ui/zeltmark/AnimationField.h"
#include "game/ui/zeltmark/View.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

// Base of every popup: a backdrop, an input blocker shown while an animation runs, and a
// content root that the open and close animations scale.
class AnimatedView : public View {
public:
    using View::Close;
    using View::Open;

    engine::Ref<engine::GameObject> backgroundBlocker;
    engine::Ref<engine::GameObject> screenBlocker;
    engine::Ref<engine::GameObject> contentRoot;
    AnimationField openAnimation{.open = true};
    AnimationField closeAnimation;
    // The button the back key presses while the popup is on top; none when it has none.
    engine::Ref<engine::ui::Button> backButton;

    // Screens block input with it during their own sequences.
    void ToggleScreenBlocker(bool state);

    void Serialize(engine::Fields& fields) override;

protected:
    void Open(Callback onComplete) override;
    void Close(Callback onComplete) override;
    void ToggleImmediate(bool state) override;

private:
    void Play(const AnimationField& animation, Callback onComplete);
};

}  // namespace game
