#pragma once

#include "game/ui/screens/Bindings.h"
#include "game/ui/screens/CrossPromoModelSmall.h"
#include "game/ui/screens/CrossPromoView.h"
#include "game/ui/zeltmark/ViewModelOf.h"

namespace game {

// The small panel opens itself when its object first wakes; its host sets the token type
// before opening it. Not listed in a registry.
class CrossPromoViewModelSmall : public ViewModelOf<CrossPromoViewSmall, CrossPromoModelSmall> {
public:
    CrossPromoModelSmall::CrossPromoTokenType tokenType = CrossPromoModelSmall::CrossPromoTokenType::Map;

    // Initializes first when the object has not woken yet.
    void Open(Callback callback = {}) override;

protected:
    void OnWake() override;
    void Bind() override;
    void Unbind() override;

private:
    engine::Routine SetUp();

    Bindings _bindings;
    engine::RoutineHandle _setUp;
};

}  // namespace game
