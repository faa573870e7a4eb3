#include "game/flow/SplashUIManager.h"

#include "engine/log/Log.h"
#include "game/ui/screens/ForceOfferUpdateViewModel.h"
#include "game/ui/zeltmark/SplashUIModule.h"

namespace game {

void SplashUIManager::OnWake() {
    _services.InstallForSplash();
}

void SplashUIManager::OnTeardown() {
    _services.Clear();
    SingletonBehaviour::OnTeardown();
}

void SplashUIManager::Initialize() {
    if (_initialized) return;
    _initialized = true;
    if (auto* module = SplashUIModule::Instance()) module->InitializeModule();
}

void SplashUIManager::OpenUpdatePopup(std::function<void()> onPopupClosed) {
    _opened = true;
    Initialize();
    auto* module = SplashUIModule::Instance();
    auto* popup = module ? module->Get<ForceOfferUpdateViewModel>() : nullptr;
    if (popup && popup->HasView() && popup->GetView().CanOpen()) {
        popup->Model()->CloseAction = std::move(onPopupClosed);
        popup->Open();
        return;
    }
    // Without the popup the player cannot be asked: going on is the popup's close.
    engine::Log::Warning("A newer version is available; there is no update popup to show it.");
    if (onPopupClosed) onPopupClosed();
}

}  // namespace game
