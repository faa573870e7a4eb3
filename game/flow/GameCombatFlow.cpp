#include "game/flow/GameCombatFlow.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/flow/AppSettings.h"
#include "game/flow/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameUIManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayerData.h"

namespace game {

GameCombatFlow::GameCombatFlow()
    : _loadedRelay(LevelManager::LevelLoaded().Subscribe([this] { _levelLoaded.Raise(); })),
      _completedRelay(
          LevelManager::LevelCompleted().Subscribe([this](LevelFinishedArgs) { _levelCompleted.Raise(); })) {}

GameCombatFlow::~GameCombatFlow() {
    LevelManager::LevelLoaded().Unsubscribe(_loadedRelay);
    LevelManager::LevelCompleted().Unsubscribe(_completedRelay);
}

ICombatLevel* GameCombatFlow::CurrentLevel() {
    auto* levels = LevelManager::Instance();
    return levels ? levels->CurrentLevel() : nullptr;
}

bool GameCombatFlow::Paused() const {
    auto* game = GameManager::Instance();
    return game && game->Paused.Value();
}

int GameCombatFlow::LastPlayedLevel() const {
    return PlayerData::LastPlayedLevel();
}

std::string GameCombatFlow::NewTutorials() const {
    return AppSettings::NewTutorials;
}

engine::Transform* GameCombatFlow::InGamePanel() const {
    auto* ui = GameUIManager::Instance();
    auto* panel = ui ? ui->InGamePanel.Get() : nullptr;
    return panel ? &panel->GetTransform() : nullptr;
}

void GameCombatFlow::ShowTargetLock(bool locked) {
    if (auto* ui = GameUIManager::Instance()) ui->Screens().ShowTargetLock(locked);
}

// Without the registry (a scene that lacks it) the source plays as it would unregistered.
void GameCombatFlow::PlayAudio(engine::AudioSource& source) {
    if (auto* audio = AudioManager::Instance())
        audio->Play(&source);
    else
        ICombatFlow::PlayAudio(source);
}

void GameCombatFlow::StopAudio(engine::AudioSource& source) {
    if (auto* audio = AudioManager::Instance())
        audio->Stop(&source);
    else
        ICombatFlow::StopAudio(source);
}

void GameCombatFlow::UnregisterAudio(engine::AudioSource& source) {
    if (auto* audio = AudioManager::Instance()) audio->Unregister(&source);
}

void GameCombatFlow::ButtonClick() {
    if (auto* audio = AudioManager::Instance()) audio->ButtonClick();
}

}  // namespace game
