#pragma once

#include <memory>

#include "engine/base/TypeName.h"
#include "engine/core/Engine.h"

namespace kernel {

class QVUtility {
public:
    QVUtility() = delete;

    // The packaged asset "Config/<simple type name>"; none when it is missing or there is no
    // engine. The engine's resource cache is the only cache.
    template <typename T>
    static std::shared_ptr<T> LoadConfig() {
        if (!engine::Engine::HasCurrent()) return nullptr;
        return engine::Engine::Current().GetResources().Load<T>("Config/" + engine::TypeName<T>());
    }
};

}  // namespace kernel
