#pragma once

#include "engine/math/Vector2.h"
#include "game/ui/screens/Bindings.h"
#include "game/ui/screens/RankUpModel.h"
#include "game/ui/screens/RankUpView.h"
#include "game/ui/zeltmark/ViewModelOf.h"

namespace game {

// The old badge slides out and the new one in, then the close button shows. Each showing
// starts from the authored badge positions.
class RankUpViewModel : public ViewModelOf<RankUpView, RankUpModel> {
protected:
    void Bind() override;
    void Unbind() override;

private:
    engine::Routine Slide();

    // Where the template placed the badges (see Placement.h).
    engine::Vector2 _oldRankPosition;
    engine::Vector2 _newRankPosition;
    engine::RoutineHandle _slide;
    Bindings _bindings;
};

}  // namespace game
