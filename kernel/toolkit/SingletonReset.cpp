#include "kernel/toolkit/SingletonReset.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"

namespace kernel {
namespace {

std::mutex& ResetMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<void (*)()>& ResetFunctions() {
    static std::vector<void (*)()> functions;
    return functions;
}

// Engines destroy their systems after every object is gone: the right moment to forget the
// instances, whose objects have just been destroyed.
class SingletonLifetime final : public engine::EngineSystem {
public:
    explicit SingletonLifetime(engine::Engine&) {}
    ~SingletonLifetime() override { ResetSingletons(); }
};

}  // namespace

void ResetSingletons() {
    std::vector<void (*)()> functions;
    {
        std::lock_guard lock(ResetMutex());
        functions = ResetFunctions();
    }
    for (auto* reset : functions) reset();
}

namespace internal {

void RegisterSingletonReset(void (*reset)()) {
    std::lock_guard lock(ResetMutex());
    auto& functions = ResetFunctions();
    if (std::find(functions.begin(), functions.end(), reset) == functions.end()) functions.push_back(reset);
}

void ResetSingletonsWithEngine() {
    if (engine::Engine::HasCurrent()) engine::Engine::Current().System<SingletonLifetime>();
}

}  // namespace internal
}  // namespace kernel
