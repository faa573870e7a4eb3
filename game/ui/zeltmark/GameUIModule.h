#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/zeltmark/ViewModel.h"
#include "game/ui/zeltmark/ViewModelRegistry.h"
#include "kernel/toolkit/SingletonBehaviour.h"

namespace game {

// The game scene's registry of view-models. The scene's interface manager calls InitializeModule once.
class GameUIModule : public kernel::SingletonBehaviour<GameUIModule> {
public:
    std::vector<engine::Ref<ViewModel>> viewModels;

    // False when the list was refused (see ViewModelRegistry).
    bool InitializeModule() { return _registry.Initialize(viewModels, "GameUIModule"); }

    // Exactly that runtime type, or none.
    template <typename TViewModel>
    TViewModel* Get() const {
        return _registry.template Get<TViewModel>();
    }

    // How many view-models are registered: none before InitializeModule or after a refusal.
    std::size_t Count() const { return _registry.Count(); }

    void Serialize(engine::Fields& fields) override { fields.Field("viewModels", viewModels); }

private:
    ViewModelRegistry _registry;
};

}  // namespace game
