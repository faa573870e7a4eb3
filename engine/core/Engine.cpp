#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/storage/Json.h"
#include "engine/time/RealClock.h"
#include "engine/time/SystemWallClock.h"

namespace engine {
namespace {
Engine* current = nullptr;

// Without a display there is no refresh to wait for: frames with no target rate run at 60 a
// second rather than spinning, on the real clock and the virtual one alike.
constexpr double kUnboundedFrameInterval = 1.0 / 60.0;
}  // namespace

Engine::Engine(EngineSettings settings)
    : _ownedClock(settings.FrameClock ? nullptr : std::make_unique<RealClock>()),
      _ownedWallClock(settings.DeviceClock ? nullptr : std::make_unique<SystemWallClock>()),
      _clock(settings.FrameClock ? settings.FrameClock : _ownedClock.get()),
      _wallClock(settings.DeviceClock ? settings.DeviceClock : _ownedWallClock.get()),
      _time(*_clock),
      _routines(_time),
      _random(settings.RandomSeed),
      _settings(std::move(settings.Settings)),
      _folders(settings.AppId),
      _resources(*this, settings.ResourcesFolder),
      _scenes(*this) {
    assert(!current && "only one engine may exist at a time");
    current = this;
    Time::SetCurrent(&_time);
    RoutineScheduler::SetCurrent(&_routines);
    Input::SetCurrent(&_input);
    Random::SetCurrent(&_random);
    _folders.SetPackagedPath(settings.PackagedFolder);
    if (!settings.DataFolder.empty()) _folders.SetPersistentDataPath(settings.DataFolder);
    _preferences =
        std::make_unique<engine::Preferences>(_folders.PersistentDataPath() / settings.PreferencesFileName);
    LoadLayerNames();
}

void Engine::LoadLayerNames() {
    auto text = _resources.ReadText("Settings/Layers", "json");
    if (!text) return;
    std::string why;
    auto document = Json::Parse(*text, why);
    if (!document || !document->is_object() || !document->contains("layers") ||
        !(*document)["layers"].is_object()) {
        Log::Error("Settings/Layers must be {\"layers\": {\"<index>\": \"<name>\"}}" +
                   (document ? "" : " (" + why + ")") + ".");
        return;
    }
    for (const auto& [index, name] : (*document)["layers"].items()) {
        int layer = -1;
        try {
            layer = std::stoi(index);
        } catch (const std::exception&) {
        }
        if (layer < 0 || layer >= 32 || !name.is_string()) {
            Log::Error("Settings/Layers: bad layer entry \"" + index + "\".");
            continue;
        }
        _layers.SetName(layer, name.get<std::string>());
    }
}

Engine::~Engine() {
    Shutdown();
    Random::SetCurrent(nullptr);
    Input::SetCurrent(nullptr);
    RoutineScheduler::SetCurrent(nullptr);
    Time::SetCurrent(nullptr);
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no engine exists");
    return *current;
}

bool Engine::HasCurrent() {
    return current != nullptr;
}

namespace {

std::vector<std::string> RootNames(SceneManager& scenes) {
    std::vector<std::string> names;
    for (Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()})
        for (GameObject* root : scene->RootObjects()) names.push_back(root->Name());
    return names;
}

// Says which root objects a boot step made, so a headless run's log shows what came up when.
void LogNewRoots(const std::string& step, const std::vector<std::string>& before,
                 const std::vector<std::string>& after) {
    std::string made;
    for (const auto& name : after)
        if (std::find(before.begin(), before.end(), name) == before.end())
            made += (made.empty() ? "" : ", ") + name;
    Log::Info(step + (made.empty() ? ": no new objects" : ": " + made));
}

}  // namespace

void Engine::Boot(const std::string& firstScene) {
    auto before = RootNames(_scenes);
    _registry.RunLoadHooks(LoadPhase::BeforeAnything);
    auto after = RootNames(_scenes);
    LogNewRoots("Load-time hooks before anything", before, after);
    _scenes.BeginFirstScene(firstScene);
    before = RootNames(_scenes);
    _registry.RunLoadHooks(LoadPhase::BeforeFirstScene);
    after = RootNames(_scenes);
    LogNewRoots("Load-time hooks before the first scene", before, after);
    _scenes.PopulateActiveScene();
    before = RootNames(_scenes);
    LogNewRoots("Scene \"" + firstScene + "\"", after, before);
    _registry.RunLoadHooks(LoadPhase::AfterFirstScene);
    after = RootNames(_scenes);
    LogNewRoots("Load-time hooks after the first scene", before, after);
}

template <typename Hook>
void Engine::ForEachLive(Hook&& hook, bool startedOnly) {
    // Components enabled during the pass wait for the next one; components disabled during it
    // are skipped. Nothing is freed before the end of the frame, so the pointers hold.
    _snapshot.assign(_live.begin(), _live.end());
    for (Component* component : _snapshot)
        if (component->_enableRan && (component->_started || !startedOnly)) CallHook(*component, hook);
}

void Engine::RunFrame() {
    _time.BeginFrame();

    for (int step = _time.FixedStepsDue(); step > 0; --step) FixedStep();

    if (_display) _display->PollEvents();
    _input.Poll(_time.RealtimeSinceStartup());
    DispatchApplicationEvents();

    StartPass();
    ForEachLive([](Component& c) { c.OnFrame(); });
    StepSystems(&EngineSystem::OnFrame);
    _routines.ResumeFrame();
    ForEachLive([](Component& c) { c.OnLateFrame(); });
    StepSystems(&EngineSystem::OnLateFrame);
    if (_display) DrawDisplay();
    _routines.ResumeEndOfFrame();

    ProcessDestruction();
    _scenes.ProcessPendingLoad();
}

void Engine::DrawDisplay() {
    // A frame that failed to draw is lost, not the run.
    try {
        _display->Draw();
    } catch (const std::exception& exception) {
        Log::Exception(exception);
    }
}

void Engine::FixedStep() {
    _time.BeginFixedStep();
    ForEachLive([](Component& c) { c.OnFixedStep(); });
    StepSystems(&EngineSystem::OnFixedStep);
    _routines.ResumeFixedStep();
    _time.EndFixedStep();
}

void Engine::StepSystems(void (EngineSystem::*step)()) {
    // A system made during a step joins from the next one.
    const std::size_t count = _systems.size();
    for (std::size_t i = 0; i < count; ++i) {
        try {
            (_systems[i].get()->*step)();
        } catch (const std::exception& exception) {
            Log::Exception(exception);
        }
    }
}

void Engine::StartPass() {
    std::vector<Component*> starting;
    starting.swap(_pendingStart);
    for (Component* component : starting) {
        if (!component->_enableRan || component->_started) continue;
        component->_started = true;
        CallHook(*component, [](Component& c) { c.OnStart(); });
    }
}

void Engine::DispatchApplicationEvents() {
    for (const ApplicationEvent& event : _input.TakeApplicationEvents()) {
        switch (event.Type) {
            case ApplicationEventType::Pause:
                ForEachLive([&](Component& c) { c.OnApplicationPause(event.Value); }, false);
                break;
            case ApplicationEventType::Focus:
                ForEachLive([&](Component& c) { c.OnApplicationFocus(event.Value); }, false);
                break;
            case ApplicationEventType::Quit:
                Quit();
                break;
        }
    }
}

std::int64_t Engine::Run(const RunLimits& limits) {
    const double started = _clock->Now();
    std::int64_t frames = 0;
    while (!_quitRequested) {
        if (limits.StopRequested && limits.StopRequested->load()) break;
        if (limits.MaxFrames >= 0 && frames >= limits.MaxFrames) break;
        if (limits.MaxSeconds >= 0 && _clock->Now() - started >= limits.MaxSeconds) break;

        const double frameStart = _clock->Now();
        if (limits.BeforeFrame) limits.BeforeFrame();
        RunFrame();
        if (limits.AfterFrame) limits.AfterFrame();
        ++frames;

        const int target = _time.TargetFrameRate();
        const double interval = target > 0 ? 1.0 / target : kUnboundedFrameInterval;
        _clock->WaitUntil(frameStart + interval);
    }
    return frames;
}

void Engine::Shutdown() {
    if (_shutDown) return;
    _shutDown = true;
    if (!_quitNotified) {
        _quitNotified = true;
        ForEachLive([](Component& c) { c.OnApplicationQuit(); }, false);
    }
    // Teardown hooks may make objects even now; those go too, within reason.
    constexpr int MAX_ROUNDS = 8;
    for (int round = 0; round < MAX_ROUNDS; ++round) {
        bool any = false;
        for (Scene* scene : {&_scenes.ActiveScene(), &_scenes.PersistentScene()})
            for (GameObject* root : scene->RootObjects()) {
                Destroy(*root, 0);
                any = true;
            }
        if (!any) break;
        ProcessDestruction();
    }
    for (Scene* scene : {&_scenes.ActiveScene(), &_scenes.PersistentScene()})
        if (std::size_t left = scene->ObjectCount()) {
            Log::Error("Teardown hooks kept making objects at shutdown; " + std::to_string(left) +
                       " freed without their teardown.");
            // Their routines must not outlive them.
            for (const auto& object : scene->Objects())
                for (const auto& component : object->Components()) _routines.StopAll(component.get());
        }
    // After the teardown hooks, which may still write preferences.
    NoteStoreSaved(_preferences->File().string(), _preferences->Save());
    // Systems go after the objects that used them, newest first.
    while (!_systems.empty()) _systems.pop_back();
    _systemsByType.clear();
}

void Engine::NoteStoreSaved(const std::string& store, bool written) {
    _storesWritten.insert_or_assign(store, written);
}

std::vector<std::string> Engine::UnsavedStores() const {
    std::vector<std::string> unsaved;
    for (const auto& [store, written] : _storesWritten)
        if (!written) unsaved.push_back(store);
    return unsaved;
}

void Engine::EnableComponent(Component& component) {
    component._enableRan = true;
    component._liveIndex = _live.size();
    _live.push_back(&component);
    if (!component._started) _pendingStart.push_back(&component);
    CallHook(component, [](Component& c) { c.OnEnable(); });
}

void Engine::DisableComponent(Component& component) {
    if (!component._enableRan) return;
    component._enableRan = false;
    Component* last = _live.back();
    _live[component._liveIndex] = last;
    last->_liveIndex = component._liveIndex;
    _live.pop_back();
    CallHook(component, [](Component& c) { c.OnDisable(); });
}

void Engine::Destroy(Object& object, float delaySeconds) {
    if (object.IsDestroying()) return;
    if (delaySeconds > 0) {
        _delayedDestroys.push_back({Ref<Object>(&object), _time.CurrentTime() + delaySeconds});
        return;
    }
    if (dynamic_cast<Transform*>(&object)) {
        Log::Error("A transform cannot be destroyed on its own; destroy its game object instead.");
        return;
    }
    _destroyQueue.emplace_back(&object);
    // From now on lookups no longer find the object or, for a game object, anything in it.
    std::vector<GameObject*> stack;
    if (auto* gameObject = dynamic_cast<GameObject*>(&object))
        stack.push_back(gameObject);
    else
        object.MarkDestroying();
    while (!stack.empty()) {
        GameObject* current = stack.back();
        stack.pop_back();
        current->MarkDestroying();
        for (const auto& component : current->Components()) component->MarkDestroying();
        for (Transform* child : current->GetTransform().Children()) stack.push_back(&child->GetGameObject());
    }
}

void Engine::ProcessDestruction() {
    const double now = _time.CurrentTime();
    for (auto it = _delayedDestroys.begin(); it != _delayedDestroys.end();) {
        if (it->Due <= now || _shutDown) {
            if (auto* target = it->Target.Get()) Destroy(*target, 0);
            it = _delayedDestroys.erase(it);
        } else {
            ++it;
        }
    }
    // Teardown hooks may destroy more; keep going until nothing is left.
    while (!_destroyQueue.empty()) {
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& ref : queue) {
            Object* object = ref.Get();
            if (!object) continue;
            if (auto* gameObject = dynamic_cast<GameObject*>(object))
                DestroyNow(*gameObject);
            else
                DestroyNow(static_cast<Component&>(*object));
        }
    }
}

void Engine::DestroyNow(GameObject& object) {
    // Teardown hooks may parent new objects under the tree: look again after them until
    // nothing new turns up, so that no live object is left holding a freed parent.
    std::vector<GameObject*> subtree{&object};
    std::unordered_set<GameObject*> members{&object};
    auto addChildren = [&](std::size_t from) {
        for (std::size_t i = from; i < subtree.size(); ++i)
            for (Transform* child : subtree[i]->GetTransform().Children())
                if (members.insert(&child->GetGameObject()).second)
                    subtree.push_back(&child->GetGameObject());
    };
    addChildren(0);
    for (std::size_t tornDown = 0; tornDown < subtree.size();) {
        const std::size_t end = subtree.size();
        for (std::size_t i = tornDown; i < end; ++i) {
            subtree[i]->MarkDestroying();
            subtree[i]->_activeInHierarchy = false;
            for (const auto& component : subtree[i]->Components()) DisableComponent(*component);
        }
        // By index: a hook may add components.
        for (std::size_t i = tornDown; i < end; ++i)
            for (std::size_t c = 0; c < subtree[i]->Components().size(); ++c)
                TearDown(*subtree[i]->Components()[c]);
        tornDown = end;
        addChildren(0);
    }
    // A hook may have started routines on components of the tree whose own teardown ran
    // before; end them too.
    for (GameObject* member : subtree)
        for (const auto& component : member->Components()) _routines.StopAll(component.get());

    Transform& transform = object.GetTransform();
    if (Transform* parent = transform.Parent()) std::erase(parent->_children, &transform);
    transform._parent = nullptr;
    // Children first, so that no freed parent is reachable from a live child.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* member = *it;
        for (const auto& component : member->Components()) std::erase(_pendingStart, component.get());
        member->GetScene().Release(*member);
    }
}

void Engine::DestroyNow(Component& component) {
    GameObject& owner = component.GetGameObject();
    DisableComponent(component);
    TearDown(component);
    _routines.StopAll(&component);
    std::erase(_pendingStart, &component);
    std::erase_if(owner._components, [&](const auto& owned) { return owned.get() == &component; });
}

void Engine::TearDown(Component& component) {
    if (component._tornDown) return;
    component.MarkDestroying();
    component._tornDown = true;
    _routines.StopAll(&component);
    if (component._awoken) CallHook(component, [](Component& c) { c.OnTeardown(); });
}

void Engine::MoveToScene(GameObject& object, Scene& scene) {
    if (&object.GetScene() == &scene) return;
    std::vector<GameObject*> subtree{&object};
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->GetTransform().Children())
            subtree.push_back(&child->GetGameObject());
    for (GameObject* member : subtree) {
        if (&member->GetScene() == &scene) continue;
        scene.Adopt(member->GetScene().Release(*member));
    }
}

}  // namespace engine
