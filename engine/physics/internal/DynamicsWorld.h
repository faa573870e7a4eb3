#pragma once

// Bullet's types, seen only by the physics package's own .cpp files.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine::internal {

class PairFilter;

// The dynamics world, opened up for the contacts that continuous collision detection predicts
// within a step: they are the first touch of a fast body.
//
// Bullet sweeps a fast body twice a step: before the solver, for those predicted contacts, and
// after it, to clamp the motion at what it meets. Both sweeps are skipped for a body when
// nothing it may touch has bounds near its path (a bullet flying off into the sky); and the
// second is skipped when the first met nothing and the solver left the body's velocity alone,
// since it would sweep the same path again and meet nothing.
//
// Bullet also widens a moving body's bounds over the motion it is about to make. A swept body
// does not need that: its sweep looks along the path, and the contacts of the step are found
// where bodies are. Its bounds stay where it is, so a fast body does not overlap everything
// along its path in the broadphase, which is most of the cost of many fast bodies.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    // filter: what may touch what, which must outlive the world. The broadphase is a tree whose
    // leaves' bounds the sweeps are judged by.
    DynamicsWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration, const PairFilter& filter);

    const btAlignedObjectArray<btPersistentManifold*>& PredictiveManifolds() const {
        return m_predictiveManifolds;
    }

    void updateAabbs() override;

protected:
    void createPredictiveContacts(btScalar timeStep) override;
    // A kinematic body moves with the velocity of its whole move (see BodyState), also in a
    // step that ends the move and so moves it less than a step's worth.
    void saveKinematicState(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;

private:
    // A body whose sweep before the solver met nothing (or was not needed), with its path then.
    struct ClearSweep {
        btRigidBody* Body = nullptr;
        btVector3 Origin;
        btVector3 Velocity;
        btScalar Threshold = 0;
    };
    // The bounds of everything a set of layers may touch, as the broadphase holds them.
    struct Reach {
        std::uint32_t Layers = 0;
        bool Any = false;
        btDbvtVolume Bounds;
    };

    bool PathMayMeetAnything(const btRigidBody& body, btScalar timeStep);
    const Reach& ReachOf(std::uint32_t layers);

    const PairFilter& _filter;
    std::vector<ClearSweep> _clearSweeps;
    std::vector<const btCollisionObject*> _sweptHits;
    std::vector<Reach> _reaches;  // of this step
    // Swept bodies with the pose they are about to move to, while their bounds are updated.
    std::vector<std::pair<btRigidBody*, btTransform>> _ahead;
};

}  // namespace engine::internal
