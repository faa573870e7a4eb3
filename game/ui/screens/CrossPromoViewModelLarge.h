#pragma once

#include "game/ui/screens/Bindings.h"
#include "game/ui/screens/CrossPromoModelLarge.h"
#include "game/ui/screens/CrossPromoView.h"
#include "game/ui/zeltmark/ViewModelOf.h"

namespace game {

// The large panel opens itself when its object first wakes; not listed in a registry.
class CrossPromoViewModelLarge : public ViewModelOf<CrossPromoViewLarge, CrossPromoModelLarge> {
public:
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
