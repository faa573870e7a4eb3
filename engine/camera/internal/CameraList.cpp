#include "engine/camera/internal/CameraList.h"

#include <algorithm>

#include "engine/camera/Camera.h"

namespace engine {

namespace internal {

void CameraList::Add(Camera& camera) {
    Remove(camera);
    _enabled.emplace_back(camera);
}

void CameraList::Remove(Camera& camera) {
    std::erase_if(_enabled, [&camera](const Ref<Camera>& entry) { return !entry || entry.Get() == &camera; });
}

}  // namespace internal

}  // namespace engine
