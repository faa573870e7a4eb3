#include "game/flow/ScreenFlow.h"

#include "game/flow/GameManager.h"
#include "game/flow/GameUIManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SessionManager.h"

namespace game {

void ScreenFlow::ShowRewardedVideo(Action onSuccess, Action onFailure) {
    if (auto* game = GameManager::Instance())
        game->ShowRewardedVideo(std::move(onSuccess), std::move(onFailure));
    else if (onFailure)
        onFailure();
}

void ScreenFlow::RetryLevel() {
    if (auto* game = GameManager::Instance()) game->RetryLevel();
}

void ScreenFlow::ResumeSession() {
    if (auto* session = SessionManager::Instance()) session->ResumeSession();
}

void ScreenFlow::ResumeLevel() {
    if (auto* levels = LevelManager::Instance()) levels->ResumeLevel();
}

void ScreenFlow::ShowShopOnTop() {
    if (auto* ui = GameUIManager::Instance()) ui->ShowShopOnTop();
}

void ScreenFlow::ShowShopPopup(Action onClosed) {
    if (auto* ui = GameUIManager::Instance()) ui->ShowShopPopup(std::move(onClosed));
}

bool ScreenFlow::IsMapOpen() const {
    auto* ui = GameUIManager::Instance();
    return ui && ui->IsMapOpen();
}

void ScreenFlow::FadeIn(float seconds, Action onFaded) {
    if (auto* ui = GameUIManager::Instance()) ui->FadeIn({}, std::move(onFaded), seconds, 0);
}

void ScreenFlow::DisposeLevel() {
    if (auto* levels = LevelManager::Instance()) levels->DisposeLevel();
}

void ScreenFlow::ToNextLevel() {
    if (auto* game = GameManager::Instance()) game->ToNextLevel();
}

}  // namespace game
