#include "game/flow/GameCombatFlow.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/combat/AirChaseMode.h"
#include "game/combat/FuryRoadMode.h"
#include "game/flow/AppSettings.h"
#include "game/flow/AudioManager.h"
#include "game/flow/CrashlyticsUtility.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameUIManager.h"
#include "game/flow/InventoryManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayerData.h"
#include "game/flow/SessionManager.h"
#include "game/flow/ShopManager.h"
#include "game/flow/WeaponCategories.h"
#include "game/ui/screens/WeaponItem.h"

namespace game {

GameCombatFlow::GameCombatFlow()
    : _loadedRelay(LevelManager::LevelLoaded().Subscribe([this] { _levelLoaded.Raise(); })),
      _completedRelay(
          LevelManager::LevelCompleted().Subscribe([this](LevelFinishedArgs) { _levelCompleted.Raise(); })),
      _selectedRelay(
          ShopManager::ItemSelected().Subscribe([this](ShopItemCategory category, const std::string&) {
              if (auto type = WeaponTypeOf(category)) _weaponSelected.Raise(*type);
          })) {}

GameCombatFlow::~GameCombatFlow() {
    LevelManager::LevelLoaded().Unsubscribe(_loadedRelay);
    LevelManager::LevelCompleted().Unsubscribe(_completedRelay);
    ShopManager::ItemSelected().Unsubscribe(_selectedRelay);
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

std::string GameCombatFlow::SelectedWeapon(StationaryWeaponType type) const {
    const auto category = CategoryOf(type);
    return category ? ShopManager::StoredSelection(*category) : std::string{};
}

bool GameCombatFlow::IsShopWeapon(const std::string& id, StationaryWeaponType type) const {
    const auto* shop = ShopManager::Instance();
    const auto* entry = shop ? shop->Find(id) : nullptr;
    return entry && CategoryOf(type) == entry->category;
}

void GameCombatFlow::UnlockAndSelect(const std::string& id, StationaryWeaponType type) {
    auto* shop = ShopManager::Instance();
    const auto category = CategoryOf(type);
    if (!shop || !category) return;
    if (!shop->IsUnlocked(id)) shop->UnlockItem(id);
    shop->SetSelected(*category, id);
}

bool GameCombatFlow::IsWeaponItem(const std::string& id) const {
    const auto* inventory = InventoryManager::Instance();
    return inventory && dynamic_cast<const WeaponItem*>(inventory->GetItemData(id)) != nullptr;
}

void GameCombatFlow::SetInvalidWeaponIdRecovered(bool recovered) {
    CrashlyticsUtility::SetInvalidWeaponIdRecovered(recovered);
}

void GameCombatFlow::SetLastSpawnedWeaponId(const std::string& id) {
    CrashlyticsUtility::SetLastSpawnedWeaponId(id);
}

void GameCombatFlow::AddGroundKill() {
    if (auto* session = SessionManager::Instance()) ++session->data.groundKills;
}

std::string GameCombatFlow::PlayerText(const std::string& key) const {
    if (key == AirChaseMode::HISTORY_KEY) return PlayerData::AirChaseLastEnemyCars();
    if (key == FuryRoadMode::HISTORY_KEY) return PlayerData::FuryRoadLastEnemyCars();
    return {};
}

void GameCombatFlow::SetPlayerText(const std::string& key, const std::string& value) {
    if (key == AirChaseMode::HISTORY_KEY)
        PlayerData::SetAirChaseLastEnemyCars(value);
    else if (key == FuryRoadMode::HISTORY_KEY)
        PlayerData::SetFuryRoadLastEnemyCars(value);
}

}  // namespace game
