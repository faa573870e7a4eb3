#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "kernel/toolkit/SingletonReset.h"

namespace kernel {

// Base of a plain process-wide singleton: class Settings : public Singleton<Settings>. T needs
// a default constructor (a private one with `friend class Singleton<T>;` works too). The
// instance is made on the first read, from any thread, exactly once.
template <typename T>
class Singleton {
public:
    static T& Instance() {
        T* instance = _instance.load(std::memory_order_acquire);
        if (instance) return *instance;
        std::lock_guard lock(_mutex);
        if (!_lazyInstance) {
            internal::RegisterSingletonReset(&ResetStatics);
            _lazyInstance.reset(new T());
            _instance.store(_lazyInstance.get(), std::memory_order_release);
        }
        return *_lazyInstance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

private:
    static void ResetStatics() {
        std::unique_ptr<T> old;
        {
            std::lock_guard lock(_mutex);
            _instance.store(nullptr, std::memory_order_release);
            old = std::move(_lazyInstance);
        }
    }

    static inline std::mutex _mutex;
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::unique_ptr<T> _lazyInstance;
};

}  // namespace kernel
