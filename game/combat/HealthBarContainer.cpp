#include "game/combat/HealthBarContainer.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/combat/ObjectPool.h"
#include "game/combat/WorldSpaceAnchorElement.h"

namespace game {

ISliderView* HealthBarContainer::RequestHealthBar(engine::GameObject& owner,
                                                  const engine::Template& barTemplate) {
    if (ISliderView* existing = BarOf(owner)) return existing;
    auto* pool = ObjectPool::Instance();
    const engine::Transform& pose = barTemplate.Prototype().GetTransform();
    engine::GameObject& bar =
        pool ? pool->Spawn(barTemplate, pose.Position(), pose.Rotation(), &GetTransform())
             : engine::Instantiate(barTemplate, &GetTransform());
    bar.SetActive(true);
    auto* view = bar.GetComponent<ISliderView>();
    if (!view) {
        engine::Log::Error("Health bar template " + barTemplate.Prototype().Name() + " has no bar view");
        return nullptr;
    }
    bars[owner.InstanceId()] = Bar{engine::Ref<engine::GameObject>(&bar), engine::Ref<ISliderView>(view)};
    return view;
}

ISliderView* HealthBarContainer::BarOf(const engine::GameObject& owner) const {
    auto found = bars.find(owner.InstanceId());
    if (found == bars.end()) return nullptr;
    return found->second.View.Get();
}

void HealthBarContainer::AnchorBar(ISliderView& bar, engine::Transform& target, engine::Vector3 offset) {
    auto* component = dynamic_cast<engine::Component*>(&bar);
    if (!component) return;
    if (auto* anchor = component->GetGameObject().GetComponent<WorldSpaceAnchorElement>())
        anchor->Anchor(&target, offset);
}

void HealthBarContainer::DisposeHealthBar(const engine::GameObject& owner) {
    auto found = bars.find(owner.InstanceId());
    if (found == bars.end()) return;
    engine::Ref<engine::GameObject> bar = found->second.Object;
    bars.erase(found);
    if (!bar) return;
    if (auto* pool = ObjectPool::Instance())
        pool->Recycle(*bar);
    else
        engine::Destroy(*bar);
}

}  // namespace game
