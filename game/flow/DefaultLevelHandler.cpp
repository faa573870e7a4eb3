#include "game/flow/DefaultLevelHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "game/combat/PlayerBehaviourBase.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SessionManager.h"

namespace game {

DefaultLevelHandler::DefaultLevelHandler(LevelManager& manager,
                                         engine::Ref<engine::Transform> terrainContainer)
    : terrainContainer(std::move(terrainContainer)), manager(manager) {}

LevelBehaviourBase* DefaultLevelHandler::Load(LevelBehaviourBase& levelTemplate) {
    auto* standard = dynamic_cast<LevelBehaviour*>(&levelTemplate);
    if (!standard) return nullptr;
    const std::string terrainPath = "Terrains/Terrain" + std::to_string(standard->TerrainIndex);
    auto terrainTemplate = engine::Engine::Current().GetResources().Load<engine::Template>(terrainPath);
    if (!terrainTemplate) {
        engine::Log::Error("DefaultLevelHandler: there is no terrain " + terrainPath);
        return nullptr;
    }
    terrain.Reset(&engine::Instantiate(*terrainTemplate, terrainContainer.Get()));
    engine::GameObject& copy = engine::Instantiate(levelTemplate.GetGameObject());
    // A template's prototype rests inactive; the level plays.
    copy.SetActive(true);
    currentLevel.Reset(copy.GetComponent<LevelBehaviour>());
    Subscribe();
    return currentLevel.Get();
}

void DefaultLevelHandler::CurrentLevelOnCompleted(bool success) {
    Unsubscribe();
    manager.RaiseLevelCompleted({success});
}

void DefaultLevelHandler::Resume() {
    if (!currentLevel) return;
    Subscribe();
    PlayerBehaviourBase* player = currentLevel->Player();
    currentLevel->RevivePlayer(player ? SessionManager::Instance()->GetPlayerHealthForSession(*player) : 0);
}

void DefaultLevelHandler::Dispose() {
    if (!currentLevel) return;
    Unsubscribe();
    engine::Destroy(terrain);
    engine::Destroy(currentLevel->GetGameObject());
    currentLevel.Reset();
    terrain.Reset();
}

void DefaultLevelHandler::Subscribe() {
    Unsubscribe();
    _completedSubscription =
        currentLevel->Completed().Subscribe([this](bool success) { CurrentLevelOnCompleted(success); });
}

void DefaultLevelHandler::Unsubscribe() {
    if (currentLevel && _completedSubscription) currentLevel->Completed().Unsubscribe(_completedSubscription);
    _completedSubscription = {};
}

}  // namespace game
