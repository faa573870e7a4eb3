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
// A fast body is swept twice a step, as Bullet does: before the solver, for those predicted
// contacts, and after it, to clamp the motion at what it meets. The sweeps are our own loops
// over Bullet's convex sweep, so that each hit on a compound is judged by the layer of the
// child it hit, as discrete contacts are. Both sweeps are skipped for a body when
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
    };
    // The first thing a sweep stops at: the object, and the child of its compound (or -1).
    struct SweepHit {
        const btCollisionObject* Object = nullptr;
        int Child = -1;
        btScalar Fraction = 1;
        btVector3 Normal;
    };
    // The bounds of everything a set of layers may touch, as the broadphase holds them.
    struct Reach {
        std::uint32_t Layers = 0;
        bool Any = false;
        btDbvtVolume Bounds;
    };

    bool PathMayMeetAnything(const btRigidBody& body, btScalar timeStep);
    // Whether the body moves far enough to be swept on its way to predicted.
    bool NeedsSweep(const btRigidBody& body, const btTransform& predicted) const;
    bool Sweep(btRigidBody& body, const btTransform& predicted, SweepHit& hit);
    bool ClearSinceBefore(const btRigidBody& body) const;
    const Reach& ReachOf(std::uint32_t layers);

    const PairFilter& _filter;
    std::vector<ClearSweep> _clearSweeps;
    std::vector<Reach> _reaches;  // of this step
    // Swept bodies with the pose they are about to move to, while their bounds are updated.
    std::vector<std::pair<btRigidBody*, btTransform>> _ahead;
};

}  // namespace engine::internal
