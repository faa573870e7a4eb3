#include "engine/physics/internal/DynamicsWorld.h"

#include <algorithm>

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

}  // namespace

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
    _clearSweeps.clear();
    if (!getDispatchInfo().m_useContinuous) return;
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
    // A zero threshold is Bullet's own "do not sweep"; it is restored right after.
    std::size_t skipped = 0;
    for (ClearSweep& sweep : _clearSweeps) {
        btRigidBody& body = *sweep.Body;
        if (body.getWorldTransform().getOrigin() != sweep.Origin ||
            body.getLinearVelocity() != sweep.Velocity)
            continue;
        body.setCcdMotionThreshold(0);
        _clearSweeps[skipped++] = sweep;
    }
    _clearSweeps.resize(skipped);
    btDiscreteDynamicsWorld::integrateTransforms(timeStep);
    for (const ClearSweep& sweep : _clearSweeps) sweep.Body->setCcdMotionThreshold(sweep.Threshold);
    _clearSweeps.clear();
}

void DynamicsWorld::updateAabbs() {
    // Bullet bounds a body by where it is and where it is about to be (the interpolation pose);
    // a swept body is bounded by where it is alone.
    _ahead.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getCcdMotionThreshold() == 0 || body->isStaticOrKinematicObject() || !body->isActive())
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
