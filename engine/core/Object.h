#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/log/Log.h"

namespace engine {

class Object;

namespace detail {
// Shared between an object and every handle to it; cleared when the object is destroyed so
// that handles test false from then on.
struct Life {
    Object* object = nullptr;
};
}  // namespace detail

// Base of everything the engine owns and hands out weak handles to: game objects and their
// components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const { return _instanceId; }
    virtual const std::string& Name() const = 0;

    // True from the moment Destroy was called on this object or one of its owners; the object
    // itself stays usable until the end of the frame.
    bool IsDestroying() const { return _destroying; }

    LogContext Context() const { return LogContext{Name(), this}; }

protected:
    friend class Engine;
    friend class GameObject;
    template <typename T>
    friend class Ref;

    const std::shared_ptr<detail::Life>& LifeHandle() const { return _life; }
    void MarkDestroying() { _destroying = true; }

private:
    std::shared_ptr<detail::Life> _life;
    std::uint64_t _instanceId;
    bool _destroying = false;
};

}  // namespace engine
