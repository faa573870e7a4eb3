#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak handle to an engine object (a game object, a component, or an interface that a
// component implements). It tests false once the object is destroyed; hold one instead of a
// raw pointer whenever the reference outlives the current call.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _life(other._life), _target(other._target) {}

    T* Get() const { return _life && _life->object ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // The engine object behind the handle, whatever T is.
    Object* GetObject() const { return _life ? _life->object : nullptr; }

    void Reset(T* target = nullptr) {
        _target = target;
        _life.reset();
        if (!target) return;
        if constexpr (std::is_base_of_v<Object, T>) {
            _life = static_cast<const Object*>(target)->LifeHandle();
        } else if (auto* object = dynamic_cast<Object*>(target)) {
            _life = object->LifeHandle();
        } else {
            _target = nullptr;  // Not an engine object: nothing to track.
        }
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    template <typename U>
    friend class Ref;

    std::shared_ptr<detail::Life> _life;
    T* _target = nullptr;
};

}  // namespace engine
