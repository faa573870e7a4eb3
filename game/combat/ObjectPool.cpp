#include "game/combat/ObjectPool.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Fields.h"
#include "engine/log/Log.h"

namespace game {

void ObjectPool::Serialize(engine::Fields& fields) {
    fields.Field("_pool", _pool);
}

ObjectPool::Key ObjectPool::KeyOf(const engine::Template& original) {
    if (!original.Path().empty()) return original.Path();
    return "@" + std::to_string(reinterpret_cast<std::uintptr_t>(&original));
}

void ObjectPool::OnWake() {
    for (const PoolSettings& entry : _pool) {
        if (!entry.Template) continue;
        if (_poolDictionary.contains(KeyOf(*entry.Template))) {
            engine::Log::Error("ObjectPool: " + entry.Template->Prototype().Name() +
                               " is listed twice; the second entry is skipped");
            continue;
        }
        std::vector<engine::Ref<engine::GameObject>> copies;
        for (int i = 0; i < entry.Size; ++i) {
            engine::GameObject& copy = engine::Instantiate(*entry.Template, &GetTransform());
            copy.SetActive(false);
            copies.emplace_back(copy);
        }
        _poolDictionary.emplace(KeyOf(*entry.Template), std::move(copies));
        _held.push_back(entry.Template);
    }
}

engine::GameObject& ObjectPool::Spawn(const engine::Template& original, engine::Vector3 position,
                                      engine::Quaternion rotation, engine::Transform* parent) {
    auto& copies = _poolDictionary[KeyOf(original)];
    std::erase_if(copies,
                  [](const engine::Ref<engine::GameObject>& copy) { return !copy || copy->IsDestroying(); });
    for (auto& copy : copies) {
        if (copy->ActiveSelf()) continue;
        copy->GetTransform().SetParent(parent, true);
        copy->GetTransform().SetPositionAndRotation(position, rotation);
        copy->SetActive(true);
        return *copy;
    }
    engine::GameObject& created = engine::Instantiate(original, position, rotation, parent);
    copies.emplace_back(created);
    return created;
}

void ObjectPool::Recycle(engine::GameObject& copy) {
    copy.SetActive(false);
    copy.GetTransform().SetParent(&GetTransform(), true);
}

std::size_t ObjectPool::CopyCount(const engine::Template& original) const {
    auto it = _poolDictionary.find(KeyOf(original));
    return it == _poolDictionary.end() ? 0 : it->second.size();
}

}  // namespace game
