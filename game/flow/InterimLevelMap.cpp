#include "game/flow/InterimLevelMap.h"

#include "engine/routine/Waits.h"
#include "game/flow/GameUIManager.h"

namespace game {
namespace {

// The map is shown as the overlay starts to uncover; pressing on before it is clear would cut
// that fade short, and with it the disposal of the level left.
engine::Routine ContinueWhenUncovered(std::function<void()> onContinueClicked) {
    co_await engine::Until([] {
        auto* ui = GameUIManager::Instance();
        return !ui || ui->FadeAlpha() <= 0.0f;
    });
    co_await engine::NextFrame();
    if (onContinueClicked) onContinueClicked();
}

}  // namespace

void InterimLevelMap::Show(int, std::function<void()> onContinueClicked) {
    _open = true;
    if (_host) _host->StartRoutine(ContinueWhenUncovered(std::move(onContinueClicked)));
}

}  // namespace game
