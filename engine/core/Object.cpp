#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object() : _life(std::make_shared<detail::Life>()), _instanceId(nextInstanceId++) {
    _life->object = this;
}

Object::~Object() {
    _life->object = nullptr;
}

}  // namespace engine
