#include "kernel/toolkit/GlobalEventsManager.h"

#include <memory>

#include "engine/input/Input.h"
#include "kernel/logging/Extensions.h"
#include "kernel/toolkit/PauseStateManager.h"
#include "kernel/toolkit/SingletonReset.h"

namespace kernel {
namespace {

struct Events {
    std::unique_ptr<GameEvent<>> Save = std::make_unique<GameEvent<>>();
    std::unique_ptr<GameEvent<const std::optional<std::string>&>> Back =
        std::make_unique<GameEvent<const std::optional<std::string>&>>();
};

void ResetEvents();

Events& State() {
    static Events events;
    static const bool registered = (internal::RegisterSingletonReset(&ResetEvents), true);
    (void)registered;
    return events;
}

void ResetEvents() {
    State().Save = std::make_unique<GameEvent<>>();
    State().Back = std::make_unique<GameEvent<const std::optional<std::string>&>>();
}

}  // namespace

GameEvent<>& GlobalEventsManager::Save() {
    return *State().Save;
}

GameEvent<const std::optional<std::string>&>& GlobalEventsManager::OnSystemBackButtonClickedOnAndroid() {
    return *State().Back;
}

std::optional<std::string> GlobalEventsManager::ActiveUI() {
    GlobalEventsManager* manager = Instance();
    return manager ? manager->_activeUi : std::nullopt;
}

void GlobalEventsManager::SetActiveUI(std::optional<std::string> activeUi) {
    GlobalEventsManager* manager = Instance();
    if (!manager) return;
    manager->_activeUi = std::move(activeUi);
    engine::Ref<engine::Object> self(manager);
    if (manager->_activeUi)
        Extensions::Debug(self, "Active UI is " + *manager->_activeUi);
    else
        Extensions::Debug(self, "There is no active UI.");
}

void GlobalEventsManager::Inject() {
    engine::GameObject& object = engine::GameObject::Create(OBJECT_NAME);
    object.AddComponent<GlobalEventsManager>();
    object.DontDestroyOnLoad();
}

void GlobalEventsManager::OnWake() {
    _pausedSubscription = PauseStateManager::Paused().Subscribe([](bool init, bool) {
        if (!init) Save().Raise();
    });
}

void GlobalEventsManager::OnFrame() {
    _isBackButtonPressed = engine::Input::Current().BackKeyDown();
    if (!_isBackButtonPressed) return;
    Extensions::Debug(engine::Ref<engine::Object>(this),
                      "Sending closing signal for " + _activeUi.value_or(""));
    OnSystemBackButtonClickedOnAndroid().Raise(_activeUi);
}

void GlobalEventsManager::OnQuitting() {
    Save().Raise();
    SingletonBehaviour<GlobalEventsManager>::OnQuitting();
}

void GlobalEventsManager::OnTeardown() {
    PauseStateManager::Paused().Unsubscribe(_pausedSubscription);
    SingletonBehaviour<GlobalEventsManager>::OnTeardown();
}

}  // namespace kernel
