#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/IDisplay.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Registry.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Settings.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

namespace engine {

struct EngineSettings {
    std::string AppId = "stationary-gunner";
    // Both clocks default to the real ones when left empty.
    Clock* FrameClock = nullptr;
    WallClock* DeviceClock = nullptr;
    std::filesystem::path ResourcesFolder = "assets/resources";
    std::filesystem::path PackagedFolder = "assets/packaged";
    // Empty: the per-user default.
    std::filesystem::path DataFolder;
    std::string PreferencesFileName = "preferences.json";
    engine::Settings Settings;
    // The seed of the game's random draws; empty: a fresh one from the system each run.
    std::optional<std::uint32_t> RandomSeed;
};

struct RunLimits {
    std::int64_t MaxFrames = -1;  // -1: no limit
    double MaxSeconds = -1;       // on the frame clock; -1: no limit
    const std::atomic<bool>* StopRequested = nullptr;
    // Around each frame, for a driver that feeds the frame's input and reads what it did.
    std::function<void()> BeforeFrame;
    std::function<void()> AfterFrame;
};

// The engine: it owns the scenes and everything frames need, and runs frames in this order:
//  1. time advance
//  2. fixed steps owed by scaled time (none at time scale 0), each: OnFixedStep of all, the
//     systems' fixed step (physics and its contact hooks), then routines waiting for a fixed
//     step
//  3. input poll, with the application's pause, focus and quit notifications
//  4. OnStart of components enabled since the last start pass
//  5. OnFrame of all, then the systems' frame step
//  6. routines waiting for the next frame, a time, a condition or a task
//  7. OnLateFrame of all, then the systems' late step
//  8. drawing (when a window exists)
//  9. routines waiting for the end of the frame
// 10. deferred destruction, then a pending scene load
// Within one step the order among objects is not fixed.
class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process (one at a time).
    static Engine& Current();
    static bool HasCurrent();

    engine::Time& GetTime() { return _time; }
    Clock& FrameClock() { return *_clock; }
    WallClock& DeviceClock() { return *_wallClock; }
    RoutineScheduler& Routines() { return _routines; }
    engine::Input& GetInput() { return _input; }
    engine::Random& GetRandom() { return _random; }
    engine::Registry& GetRegistry() { return _registry; }
    engine::Layers& GetLayers() { return _layers; }
    engine::Resources& GetResources() { return _resources; }
    engine::Preferences& Prefs() { return *_preferences; }
    DataFolders& Folders() { return _folders; }
    const engine::Settings& GetSettings() const { return _settings; }
    SceneManager& Scenes() { return _scenes; }

    // The window that feeds input and draws each frame; none (the default) runs headless. The
    // display is not owned and must outlive the frames run with it.
    void SetDisplay(IDisplay* display) { _display = display; }
    IDisplay* Display() const { return _display; }

    // Runs the load-time hooks of the three phases around loading the first scene.
    void Boot(const std::string& firstScene);
    void RunFrame();
    // Runs frames, paced by the target frame rate on the frame clock, until quit or a limit.
    // Returns the number of frames run.
    std::int64_t Run(const RunLimits& limits = {});

    // Ends the run after the current frame.
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    // Quit notifications, every object destroyed (teardown hooks), preferences flushed. Runs
    // once; the destructor calls it too.
    void Shutdown();

    // A store's last save: written or not. The stores of the game's own packages report here
    // (the preferences do at Shutdown), so that the host can tell a run whose data did not
    // reach the disk.
    void NoteStoreSaved(const std::string& store, bool written);
    // The stores whose last save failed.
    std::vector<std::string> UnsavedStores() const;

    std::size_t LiveComponentCount() const { return _live.size(); }

    // The engine's one system of type T, made on first use (T is constructed from Engine&).
    template <typename T>
    T& System() {
        static_assert(std::is_base_of_v<EngineSystem, T>);
        auto it = _systemsByType.find(typeid(T));
        if (it != _systemsByType.end()) return static_cast<T&>(*it->second);
        auto made = std::make_unique<T>(*this);
        T& system = *made;
        _systemsByType.emplace(typeid(T), &system);
        _systems.push_back(std::move(made));
        return system;
    }
    template <typename T>
    T* FindSystem() const {
        auto it = _systemsByType.find(typeid(T));
        return it == _systemsByType.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    friend class Component;
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class TreeCopier;
    friend void Destroy(Object&, float);

    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    template <typename Hook>
    void CallHook(Component& component, Hook&& hook);
    template <typename Hook>
    void ForEachLive(Hook&& hook, bool startedOnly = true);

    void Destroy(Object& object, float delaySeconds);
    void ProcessDestruction();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    // Ends the component's routines and runs its teardown hook, once.
    void TearDown(Component& component);
    void MoveToScene(GameObject& object, Scene& scene);
    void DispatchApplicationEvents();
    void FixedStep();
    void DrawDisplay();
    void StartPass();
    void StepSystems(void (EngineSystem::*step)());
    void LoadLayerNames();

    std::unique_ptr<Clock> _ownedClock;
    std::unique_ptr<WallClock> _ownedWallClock;
    Clock* _clock;
    WallClock* _wallClock;
    engine::Time _time;
    RoutineScheduler _routines;
    engine::Input _input;
    engine::Random _random;
    engine::Registry _registry;
    engine::Layers _layers;
    engine::Settings _settings;
    DataFolders _folders;
    std::unique_ptr<engine::Preferences> _preferences;
    engine::Resources _resources;
    SceneManager _scenes;

    std::vector<Component*> _live;
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _snapshot;
    std::vector<Ref<Object>> _destroyQueue;
    struct DelayedDestroy {
        Ref<Object> Target;
        double Due;
    };
    std::vector<DelayedDestroy> _delayedDestroys;
    // Systems in the order they were made; stepped in that order.
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    std::unordered_map<std::type_index, EngineSystem*> _systemsByType;
    IDisplay* _display = nullptr;
    std::map<std::string, bool> _storesWritten;
    bool _quitRequested = false;
    bool _quitNotified = false;
    bool _shutDown = false;
};

template <typename Hook>
void Engine::CallHook(Component& component, Hook&& hook) {
    try {
        hook(component);
    } catch (const std::exception& exception) {
        Log::Exception(exception, component.Context());
    } catch (...) {
        Log::Exception("unknown exception", component.Context());
    }
}

}  // namespace engine
