#include "engine/physics/internal/DynamicsWorld.h"

#include <algorithm>

#include "engine/physics/internal/BulletWorld.h"

namespace engine::internal {

namespace {

// Beyond the swept sphere's own radius, so that rounding never drops a touch.
constexpr btScalar PATH_PADDING = 0.1f;

// The child of a compound a sweep's hit is on, or -1. A compound names the child it passes a
// hit from (as part -1); a hit inside a child's triangle mesh names a triangle instead.
int ChildHit(const btCollisionObject& object, const btCollisionWorld::LocalConvexResult& result) {
    if (!object.getCollisionShape()->isCompound() || !result.m_localShapeInfo) return -1;
    if (result.m_localShapeInfo->m_shapePart != -1) return -1;
    const int child = result.m_localShapeInfo->m_triangleIndex;
    const auto& compound = static_cast<const btCompoundShape&>(*object.getCollisionShape());
    return child >= 0 && child < compound.getNumChildShapes() ? child : -1;
}

// Where an awake dynamic body goes in the step at its velocity; false for the other bodies.
bool PredictMove(btRigidBody& body, btScalar timeStep, btTransform& predicted) {
    body.setHitFraction(1);
    if (!body.isActive() || body.isStaticOrKinematicObject()) return false;
    body.predictIntegratedTransform(timeStep, predicted);
    return true;
}

// What Bullet's sweep for continuous collision takes into account (the objects the body
// may collide with and respond to, met while moving into them), and for a compound only the
// children whose own layer meets the swept body's.
class PathSweep final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    PathSweep(btCollisionObject& me, const btVector3& from, const btVector3& to, btDispatcher& dispatcher,
              const PairFilter& filter, btScalar allowedPenetration)
        : ClosestConvexResultCallback(from, to),
          _me(me),
          _dispatcher(dispatcher),
          _filter(filter),
          _allowedPenetration(allowedPenetration) {
        m_collisionFilterGroup = me.getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask = me.getBroadphaseHandle()->m_collisionFilterMask;
    }

    int Child = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == &_me || !ClosestConvexResultCallback::needsCollision(proxy)) return false;
        if (!_filter.needBroadphaseCollision(proxy, _me.getBroadphaseHandle())) return false;
        return _dispatcher.needsCollision(&_me, other) && _dispatcher.needsResponse(&_me, other);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btCollisionObject& other = *result.m_hitCollisionObject;
        if (&other == &_me || !other.hasContactResponse()) return 1;
        // Moving away from the surface, or no deeper than allowed: no time of impact.
        if (result.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -_allowedPenetration)
            return 1;
        const int child = ChildHit(other, result);
        if (child >= 0 && !ChildTouches(other, child)) return 1;
        Child = child;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    bool ChildTouches(const btCollisionObject& other, int child) const {
        const auto& compound = static_cast<const btCompoundShape&>(*other.getCollisionShape());
        const auto* mine = static_cast<const ColliderState*>(_me.getCollisionShape()->getUserPointer());
        const auto* theirs =
            static_cast<const ColliderState*>(compound.getChildShape(child)->getUserPointer());
        return !mine || !theirs || _filter.LayersTouch(mine->Layer, theirs->Layer);
    }

    btCollisionObject& _me;
    btDispatcher& _dispatcher;
    const PairFilter& _filter;
    btScalar _allowedPenetration;
};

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

bool DynamicsWorld::NeedsSweep(const btRigidBody& body, const btTransform& predicted) const {
    const btScalar threshold = body.getCcdSquareMotionThreshold();
    return getDispatchInfo().m_useContinuous && threshold != 0 && body.getCollisionShape()->isConvex() &&
           threshold < (predicted.getOrigin() - body.getWorldTransform().getOrigin()).length2();
}

bool DynamicsWorld::Sweep(btRigidBody& body, const btTransform& predicted, SweepHit& hit) {
    const btTransform& from = body.getWorldTransform();
    PathSweep sweep(body, from.getOrigin(), predicted.getOrigin(), *m_dispatcher1, _filter,
                    getDispatchInfo().m_allowedCcdPenetration);
    const btSphereShape sphere(body.getCcdSweptSphereRadius());
    // The sphere moves, it does not turn.
    convexSweepTest(&sphere, from, btTransform(from.getBasis(), predicted.getOrigin()), sweep);
    if (!sweep.hasHit() || !(sweep.m_closestHitFraction < 1)) return false;
    hit = {sweep.m_hitCollisionObject, sweep.Child, sweep.m_closestHitFraction, sweep.m_hitNormalWorld};
    return true;
}

bool DynamicsWorld::ClearSinceBefore(const btRigidBody& body) const {
    const auto found =
        std::lower_bound(_clearSweeps.begin(), _clearSweeps.end(), &body,
                         [](const ClearSweep& sweep, const btRigidBody* b) { return sweep.Body < b; });
    return found != _clearSweeps.end() && found->Body == &body &&
           body.getWorldTransform().getOrigin() == found->Origin &&
           body.getLinearVelocity() == found->Velocity;
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    _clearSweeps.clear();
    _reaches.clear();
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (!PredictMove(body, timeStep, predicted)) continue;
        if (!NeedsSweep(body, predicted)) continue;
        const btTransform& from = body.getWorldTransform();
        SweepHit hit;
        if (!PathMayMeetAnything(body, timeStep) || !Sweep(body, predicted, hit)) {
            _clearSweeps.push_back({&body, from.getOrigin(), body.getLinearVelocity()});
            continue;
        }
        // The contact the body will make within the step, for the solver to act on now.
        const btVector3 travel = (predicted.getOrigin() - from.getOrigin()) * hit.Fraction;
        const btVector3 onB = from.getOrigin() + travel;
        btPersistentManifold* manifold = m_dispatcher1->getNewManifold(&body, hit.Object);
        m_predictiveManifolds.push_back(manifold);
        btManifoldPoint point(btVector3(0, 0, 0), hit.Object->getWorldTransform().inverse() * onB, hit.Normal,
                              travel.dot(-hit.Normal));
        point.m_index1 = hit.Child;
        btManifoldPoint& added = manifold->getContactPoint(manifold->addManifoldPoint(point, true));
        added.m_combinedRestitution = 0;
        added.m_combinedFriction = gCalculateCombinedFrictionCallback(&body, hit.Object);
        added.m_positionWorldOnA = from.getOrigin();
        added.m_positionWorldOnB = onB;
    }
    std::sort(_clearSweeps.begin(), _clearSweeps.end(),
              [](const ClearSweep& a, const ClearSweep& b) { return a.Body < b.Body; });
}

void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (!PredictMove(body, timeStep, predicted)) continue;
        // Unmoved and unchanged since a clear sweep: the same path would meet nothing again.
        // A body the solver pushed is swept again, and stops at what it meets.
        SweepHit hit;
        if (NeedsSweep(body, predicted) && !ClearSinceBefore(body) && Sweep(body, predicted, hit)) {
            body.setHitFraction(hit.Fraction);
            body.predictIntegratedTransform(timeStep * hit.Fraction, predicted);
            body.setHitFraction(0);
        }
        body.proceedToTransform(predicted);
    }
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
