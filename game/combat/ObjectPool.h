#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/combat/PoolSettings.h"
#include "kernel/toolkit/SingletonBehaviour.h"

namespace game {

// Copies of the projectile, effect, sound and bar templates, made ahead and reused: a spawn
// hands out a free (inactive) copy or makes one, a recycle takes the copy back under the pool.
class ObjectPool : public kernel::SingletonBehaviour<ObjectPool> {
public:
    engine::GameObject& Spawn(const engine::Template& original, engine::Vector3 position,
                              engine::Quaternion rotation, engine::Transform* parent);
    template <typename T>
    T* Spawn(const engine::Template& original, engine::Vector3 position, engine::Quaternion rotation,
             engine::Transform* parent) {
        return Spawn(original, position, rotation, parent).GetComponent<T>();
    }
    void Recycle(engine::GameObject& copy);

    void SetPool(std::vector<PoolSettings> pool) { _pool = std::move(pool); }
    // The copies kept for a template, in use or free.
    std::size_t CopyCount(const engine::Template& original) const;

    void Serialize(engine::Fields& fields) override;

protected:
    void OnWake() override;

private:
    // A template's identity: its resource path, which outlives an unload and a reload (an
    // address may be reused by another template); a template made in code, with no path, is
    // known by its address.
    using Key = std::string;
    static Key KeyOf(const engine::Template& original);

    std::vector<PoolSettings> _pool;
    std::map<Key, std::vector<engine::Ref<engine::GameObject>>> _poolDictionary;
    // Keeps the listed templates loaded for as long as their copies are pooled.
    std::vector<std::shared_ptr<engine::Template>> _held;
};

}  // namespace game
