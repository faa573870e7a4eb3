#pragma once

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/base/TypeName.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "kernel/toolkit/SingletonReset.h"

namespace kernel {

// Base of a singleton that lives on a scene object: class GameManager : public
// SingletonBehaviour<GameManager>.
//
// The first read of Instance() decides, once, under a lock: the first active component of type T
// in the loaded scenes (which keeps its scene's lifetime), or else a new object "[T]" that
// survives scene loads; none when the application began quitting or a T was destroyed before.
// That answer is held for the process. The answer is kept as a weak handle, so a found component
// that went with its scene reads as none instead of a dangling pointer, and no new one is made.
//
// Resolving looks up and creates scene objects, so the first read belongs to the main thread;
// later reads may come from any thread.
template <typename T>
class SingletonBehaviour : public engine::Component {
public:
    // The one instance, or null (see above). Throws std::logic_error when read from the
    // instance's own creation steps, before the first read has finished.
    static T* Instance() {
        if (!_resolved.load(std::memory_order_acquire)) Resolve();
        return _lazyInstance.Get();
    }

    // Whether the first read has been made.
    static bool IsResolved() { return _resolved.load(std::memory_order_acquire); }

protected:
    SingletonBehaviour() {
        internal::RegisterSingletonReset(&ResetStatics);
        internal::ResetSingletonsWithEngine();
    }

    // The application quits. Overrides call the base.
    virtual void OnQuitting() { _shuttingDown.store(true, std::memory_order_release); }
    // The component is destroyed. Overrides call the base.
    void OnTeardown() override { _shuttingDown.store(true, std::memory_order_release); }

    void OnApplicationQuit() override { OnQuitting(); }

    static bool IsShuttingDown() { return _shuttingDown.load(std::memory_order_acquire); }

private:
    static void Resolve() {
        if (_resolvingThread.load(std::memory_order_acquire) == std::this_thread::get_id())
            throw std::logic_error(engine::TypeName<T>() + " Instance read while it is being created");
        std::lock_guard lock(_mutex);
        if (_resolved.load(std::memory_order_relaxed)) return;
        _resolvingThread.store(std::this_thread::get_id(), std::memory_order_release);
        struct ClearResolving {
            ~ClearResolving() { _resolvingThread.store(std::thread::id(), std::memory_order_release); }
        } clear;
        internal::RegisterSingletonReset(&ResetStatics);
        internal::ResetSingletonsWithEngine();
        const std::string name = engine::TypeName<T>();
        if (_shuttingDown.load(std::memory_order_acquire)) {
            engine::Log::Warning(name + " has already destroyed, returning null.");
        } else if (T* found = engine::Engine::Current().Scenes().template FindFirstObjectByType<T>()) {
            _lazyInstance.Reset(found);
        } else {
            engine::GameObject& object = engine::GameObject::Create("[" + name + "]");
            T& created = object.AddComponent<T>();
            object.DontDestroyOnLoad();
            _lazyInstance.Reset(&created);
        }
        _resolved.store(true, std::memory_order_release);
    }

    static void ResetStatics() {
        std::lock_guard lock(_mutex);
        _lazyInstance.Reset();
        _shuttingDown.store(false, std::memory_order_release);
        _resolved.store(false, std::memory_order_release);
    }

    static inline std::mutex _mutex;
    static inline std::atomic<bool> _resolved{false};
    static inline std::atomic<std::thread::id> _resolvingThread{};
    static inline engine::Ref<T> _lazyInstance;
    static inline std::atomic<bool> _shuttingDown{false};
};

}  // namespace kernel
