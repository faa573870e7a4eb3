#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RectMask::OnWake() {
    if (auto* rect = RectOf(GetGameObject())) rect->AttachMask(this);
}

}  // namespace engine::ui
