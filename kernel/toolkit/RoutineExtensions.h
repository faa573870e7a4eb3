#pragma once

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"

namespace kernel {

// Timed routines on the long-lived RoutineManager, and four small frame-stepped animations
// in scaled time (they stop while the game is paused).
class RoutineExtensions {
public:
    RoutineExtensions() = delete;

    // Starts the routine on RoutineManager (made by the first call); its first step runs
    // inside this call. Returns an empty handle when the manager is gone (quitting).
    static engine::RoutineHandle Start(engine::Routine routine);
    // The routine is never stepped again. Ended and empty handles are ignored.
    static void Stop(engine::RoutineHandle handle);

    // The local scale from its current value to (1, 1, 1) or (0, 0, 0).
    static engine::Routine ScaleIn(engine::Ref<engine::Transform> target, float duration);
    static engine::Routine ScaleOut(engine::Ref<engine::Transform> target, float duration);

    // An image's colour to the same red, green and blue with alpha 1 or 0. Image is any engine
    // object with Color() and SetColor(engine::Color).
    template <typename Image>
    static engine::Routine FadeIn(engine::Ref<Image> image, float duration) {
        return FadeTo(std::move(image), duration, 1.0f);
    }
    template <typename Image>
    static engine::Routine FadeOut(engine::Ref<Image> image, float duration) {
        return FadeTo(std::move(image), duration, 0.0f);
    }

private:
    static engine::Routine ScaleTo(engine::Ref<engine::Transform> target, float duration, float to);

    template <typename Image>
    static engine::Routine FadeTo(engine::Ref<Image> image, float duration, float alpha) {
        if (!image) co_return;
        const engine::Color start = image->Color();
        const engine::Color target(start.r, start.g, start.b, alpha);
        float elapsed = 0;
        float k = 0;
        for (;;) {
            if (!image) co_return;
            const float clamped = k < 0 ? 0 : (k > 1 ? 1 : k);
            image->SetColor(engine::Color(
                start.r + (target.r - start.r) * clamped, start.g + (target.g - start.g) * clamped,
                start.b + (target.b - start.b) * clamped, start.a + (target.a - start.a) * clamped));
            elapsed += static_cast<float>(engine::Time::Current().DeltaTime());
            k = elapsed / duration;
            co_await engine::NextFrame();
            // NaN (0 / 0) counts as done.
            if (!(k < 1)) break;
        }
        if (image) image->SetColor(target);
    }
};

}  // namespace kernel
