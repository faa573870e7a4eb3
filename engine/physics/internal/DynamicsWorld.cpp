#include "engine/physics/internal/DynamicsWorld.h"

#include <algorithm>

#include "engine/physics/internal/BulletWorld.h"

namespace engine::internal {

namespace {

// Whether Bullet sweeps the body this step: a dynamic body set for it that moves further than
// its threshold.
bool Swept(const btRigidBody& body, btScalar timeStep) {
    if (!body.isActive() || body.isStaticOrKinematicObject()) return false;
    const btScalar threshold = body.getCcdSquareMotionThreshold();
    if (threshold == 0 || !body.getCollisionShape()->isConvex()) return false;
    return threshold < (body.getLinearVelocity() * timeStep).length2();
}

// Beyond the swept sphere's own radius, so that rounding never drops a touch.
constexpr btScalar PATH_PADDING = 0.1f;

}  // namespace

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase,
                             btConstraintSolver* solver, btCollisionConfiguration* configuration,
                             const PairFilter& filter)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), _filter(filter) {}

const DynamicsWorld::Reach& DynamicsWorld::ReachOf(std::uint32_t layers) {
    for (const Reach& reach : _reaches)
        if (reach.Layers == layers) return reach;
    Reach reach{layers};
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        const btCollisionObject& object = *m_collisionObjects[i];
        const auto* proxy = static_cast<const btDbvtProxy*>(object.getBroadphaseHandle());
        if (!proxy || !proxy->leaf || !_filter.AnyTouch(layers, LayersOf(object))) continue;
        // The leaf's bounds, not the object's: they are what a sweep's broadphase search meets.
        if (reach.Any)
            Merge(reach.Bounds, proxy->leaf->volume, reach.Bounds);
        else
            reach.Bounds = proxy->leaf->volume;
        reach.Any = true;
    }
    _reaches.push_back(reach);
    return _reaches.back();
}

bool DynamicsWorld::PathMayMeetAnything(const btRigidBody& body, btScalar timeStep) {
    const Reach& reach = ReachOf(LayersOf(body));
    if (!reach.Any) return false;
    const btVector3 from = body.getWorldTransform().getOrigin();
    const btVector3 to = from + body.getLinearVelocity() * timeStep;
    const btScalar pad = body.getCcdSweptSphereRadius() + PATH_PADDING;
    const btVector3 padding(pad, pad, pad);
    btVector3 low = from;
    btVector3 high = from;
    low.setMin(to);
    high.setMax(to);
    return Intersect(reach.Bounds, btDbvtVolume::FromMM(low - padding, high + padding));
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    _clearSweeps.clear();
    _reaches.clear();
    const bool continuous = getDispatchInfo().m_useContinuous;
    if (continuous) {
        // A zero threshold is Bullet's own "do not sweep"; integrateTransforms restores it.
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (!Swept(*body, timeStep) || PathMayMeetAnything(*body, timeStep)) continue;
            _clearSweeps.push_back({body, body->getWorldTransform().getOrigin(), body->getLinearVelocity(),
                                    body->getCcdMotionThreshold()});
            body->setCcdMotionThreshold(0);
        }
    }
    btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
    if (!continuous) return;
    // Each predicted contact's first body is the one swept.
    _sweptHits.clear();
    for (int i = 0; i < m_predictiveManifolds.size(); ++i)
        _sweptHits.push_back(m_predictiveManifolds[i]->getBody0());
    std::sort(_sweptHits.begin(), _sweptHits.end());
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (!Swept(*body, timeStep) || std::binary_search(_sweptHits.begin(), _sweptHits.end(), body))
            continue;
        _clearSweeps.push_back({body, body->getWorldTransform().getOrigin(), body->getLinearVelocity(),
                                body->getCcdMotionThreshold()});
    }
}

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    // Unmoved and unchanged since a clear sweep: no second one. A body the solver pushed is
    // swept as Bullet would.
    for (ClearSweep& sweep : _clearSweeps) {
        btRigidBody& body = *sweep.Body;
        const bool same = body.getWorldTransform().getOrigin() == sweep.Origin &&
                          body.getLinearVelocity() == sweep.Velocity;
        body.setCcdMotionThreshold(same ? 0 : sweep.Threshold);
    }
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    for (const ClearSweep& sweep : _clearSweeps) sweep.Body->setCcdMotionThreshold(sweep.Threshold);
    _clearSweeps.clear();
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    btDiscreteDynamicsWorld::saveKinematicState(timeStep);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (!body.isKinematicObject() || body.getUserIndex() != BODY_OBJECT) continue;
        auto& state = *static_cast<BodyState*>(body.getUserPointer());
        if (!state.Moved || !state.MoveTimed) continue;
        body.setLinearVelocity(state.MoveVelocity);
        body.setAngularVelocity(state.MoveAngularVelocity);
        if (state.MoveLeft <= 0.0) state.MoveTimed = false;
    }
}

void DynamicsWorld::updateAabbs() {
    // Bullet bounds a body by where it is and where it is about to be (the interpolation pose);
    // a swept body is bounded by where it is alone.
    _ahead.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getCcdSweptSphereRadius() == 0 || body->isStaticOrKinematicObject() || !body->isActive())
            continue;
        if (body->getInterpolationWorldTransform() == body->getWorldTransform()) continue;
        _ahead.emplace_back(body, body->getInterpolationWorldTransform());
        body->setInterpolationWorldTransform(body->getWorldTransform());
    }
    btDiscreteDynamicsWorld::updateAabbs();
    for (auto& [body, pose] : _ahead) body->setInterpolationWorldTransform(pose);
    _ahead.clear();
}

}  // namespace engine::internal
