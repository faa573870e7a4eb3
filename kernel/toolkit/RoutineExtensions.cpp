#include "kernel/toolkit/RoutineExtensions.h"

#include "engine/math/Vector3.h"
#include "kernel/toolkit/RoutineManager.h"

namespace kernel {

engine::RoutineHandle RoutineExtensions::Start(engine::Routine routine) {
    RoutineManager* host = RoutineManager::Instance();
    if (!host) return {};
    return host->StartRoutine(std::move(routine));
}

void RoutineExtensions::Stop(engine::RoutineHandle handle) {
    if (RoutineManager* host = RoutineManager::Instance()) host->StopRoutine(handle);
}

engine::Routine RoutineExtensions::ScaleIn(engine::Ref<engine::Transform> target, float duration) {
    return ScaleTo(std::move(target), duration, 1.0f);
}

engine::Routine RoutineExtensions::ScaleOut(engine::Ref<engine::Transform> target, float duration) {
    return ScaleTo(std::move(target), duration, 0.0f);
}

engine::Routine RoutineExtensions::ScaleTo(engine::Ref<engine::Transform> target, float duration, float to) {
    if (!target) co_return;
    const engine::Vector3 start = target->LocalScale();
    const engine::Vector3 end(to, to, to);
    float elapsed = 0;
    float k = 0;
    for (;;) {
        if (!target) co_return;
        const float clamped = k < 0 ? 0 : (k > 1 ? 1 : k);
        target->SetLocalScale(start + (end - start) * clamped);
        elapsed += static_cast<float>(engine::Time::Current().DeltaTime());
        k = elapsed / duration;
        co_await engine::NextFrame();
        // NaN (0 / 0) counts as done.
        if (!(k < 1)) break;
    }
    if (target) target->SetLocalScale(end);
}

}  // namespace kernel
