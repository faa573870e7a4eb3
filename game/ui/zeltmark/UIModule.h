#pragma once

#include <vector>

#include "engine/base/TypeName.h"
#include "engine/core/Ref.h"
#include "game/ui/zeltmark/BackKey.h"
#include "game/ui/zeltmark/ViewModel.h"
#include "game/ui/zeltmark/ViewModelRegistry.h"
#include "kernel/toolkit/SingletonBehaviour.h"

namespace game {

// A scene's registry of view-models, one singleton per scene: class GameUIModule : public
// UIModule<GameUIModule>. The scene's interface manager calls InitializeModule once.
template <typename TModule>
class UIModule : public kernel::SingletonBehaviour<TModule> {
public:
    std::vector<engine::Ref<ViewModel>> viewModels;

    // False when the list was refused (see ViewModelRegistry); the refusal names the module.
    bool InitializeModule() {
        if (!_registry.Initialize(viewModels, engine::TypeName<TModule>())) return false;
        _backKey.Track(viewModels);
        return true;
    }
    const BackKey& GetBackKey() const { return _backKey; }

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
    BackKey _backKey;
};

}  // namespace game
