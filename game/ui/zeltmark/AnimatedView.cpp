#include "game/ui/zeltmark/AnimatedView.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"

namespace game {

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void AnimatedView::ToggleScreenBlocker(bool state) {
    SetShown(screenBlocker, state);
}

void AnimatedView::Open(Callback onComplete) {
    SetShown(backgroundBlocker, true);
    SetShown(screenBlocker, true);
    Play(openAnimation, [this, onComplete = std::move(onComplete)] {
        SetShown(screenBlocker, false);
        onComplete();
    });
}

void AnimatedView::Close(Callback onComplete) {
    SetShown(screenBlocker, true);
    Play(closeAnimation, [this, onComplete = std::move(onComplete)] {
        SetShown(backgroundBlocker, false);
        SetShown(screenBlocker, false);
        onComplete();
    });
}

void AnimatedView::ToggleImmediate(bool state) {
    SetShown(contentRoot, state);
    SetShown(backgroundBlocker, state);
    SetShown(screenBlocker, false);
}

void AnimatedView::Play(const AnimationField& animation, Callback onComplete) {
    auto player = animation.Make();
    // A view that cannot animate still finishes its change, so that it never stays half open.
    if (!player || !contentRoot) {
        engine::Log::Error(GetGameObject().Name() + ": no content root or unknown animation \"" +
                           animation.type + "\"; the view changes at once");
        if (contentRoot) contentRoot->SetActive(animation.open);
        onComplete();
        return;
    }
    player->Play(*contentRoot, std::move(onComplete));
}

void AnimatedView::Serialize(engine::Fields& fields) {
    fields.Field("backgroundBlocker", backgroundBlocker);
    fields.Field("screenBlocker", screenBlocker);
    fields.Field("contentRoot", contentRoot);
    fields.Field("openAnimation", openAnimation);
    fields.Field("closeAnimation", closeAnimation);
    fields.Field("backButton", backButton);
}

}  // namespace game
