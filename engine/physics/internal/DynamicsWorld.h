#pragma once

// Bullet's types, seen only by the physics package's own .cpp files.
#include <btBulletDynamicsCommon.h>

#include <utility>
#include <vector>

namespace engine::internal {

// The dynamics world, opened up for the contacts that continuous collision detection predicts
// within a step: they are the first touch of a fast body.
//
// Bullet sweeps a fast body twice a step: before the solver, for those predicted contacts, and
// after it, to clamp the motion at what it meets. A body whose first sweep met nothing and
// whose velocity the solver left alone would sweep the same path again and meet nothing, so
// its second sweep is skipped; with many bullets in the air that halves the sweeps.
//
// Bullet also widens a moving body's bounds over the motion it is about to make. A swept body
// does not need that: its sweep looks along the path, and the contacts of the step are found
// where bodies are. Its bounds stay where it is, so a fast body does not overlap everything
// along its path in the broadphase, which is most of the cost of many fast bodies.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    const btAlignedObjectArray<btPersistentManifold*>& PredictiveManifolds() const {
        return m_predictiveManifolds;
    }

    void updateAabbs() override;

protected:
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;

private:
    // A body swept before the solver that met nothing, with what its path was made of.
    struct ClearSweep {
        btRigidBody* Body = nullptr;
        btVector3 Origin;
        btVector3 Velocity;
        btScalar Threshold = 0;
    };
    std::vector<ClearSweep> _clearSweeps;
    std::vector<const btCollisionObject*> _sweptHits;
    // Swept bodies with the pose they are about to move to, while their bounds are updated.
    std::vector<std::pair<btRigidBody*, btTransform>> _ahead;
};

}  // namespace engine::internal
