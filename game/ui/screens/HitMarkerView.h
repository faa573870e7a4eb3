#pragma once

#include <utility>
#include <vector>

#include "engine/animation/Sequence.h"
#include "engine/base/Event.h"
#include "engine/base/Subscription.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

// Flashes a marker where a gun's shot hit, on game time. It hears the combat events that
// carry a hit's world position (from the screen services); mortar hits show nothing.
class HitMarkerView : public engine::Component {
public:
    engine::Ref<engine::GameObject> hitMarker;

    bool UseHitPosition() const { return useHitPoint; }
    // Off: the marker shows at the sight's centre, wherever the shot landed.
    void SetUseHitPosition(bool use) { useHitPoint = use; }

    void ShowHit(engine::Vector3 worldPosition);

    void Serialize(engine::Fields& fields) override;

protected:
    void OnWake() override;
    // Hidden until the first hit, also when the marker was assigned after waking.
    void OnStart() override;
    // The services may be installed after the marker wakes: it subscribes once they are.
    void OnFrame() override;
    void OnTeardown() override;

private:
    bool useHitPoint = true;
    engine::Ref<engine::Camera> mainCamera;
    engine::Sequence hitMarkerSequence;
    std::vector<std::pair<engine::Event<engine::Vector3>*, engine::Subscription>> _subscriptions;

    void Subscribe();
};

}  // namespace game
