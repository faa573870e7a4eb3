#pragma once

// Bullet's types, seen only by the physics package's own .cpp files.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/internal/DynamicsWorld.h"

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::internal {

inline btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline Vector3 FromBullet(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}

inline std::uint32_t LayerBit(int layer) {
    return 1u << (layer & 31);
}

// What a Bullet collision object's user index says its user pointer is.
enum ObjectKind : int { BODY_OBJECT = 1, COLLIDER_OBJECT = 2 };

struct BodyState;
class PairFilter;

// A collider in the world; its shape's user pointer points here.
struct ColliderState {
    Collider* Owner = nullptr;
    const PairFilter* Filter = nullptr;  // of its world
    std::size_t Index = 0;               // in BulletWorld::Colliders
    bool Trigger = false;
    int Layer = 0;
    // Where the shape sits in the collider object's frame (the scaled centre).
    btTransform ShapeOffset = btTransform::getIdentity();
    std::unique_ptr<btCollisionShape> Shape;
    // Triangle data the mesh shape points into.
    std::vector<btScalar> MeshVertices;
    std::vector<int> MeshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> MeshArrays;

    BodyState* Body = nullptr;
    // Solid colliders of a body are children of its compound shape.
    int ChildIndex = -1;
    // The shape's pose relative to its body.
    btTransform LocalPose = btTransform::getIdentity();
    // Static colliders and triggers have an object of their own.
    std::unique_ptr<btCollisionObject> Object;
    Vector3 LastPosition;
    Quaternion LastRotation;
    // The transform's parents when attached, nearest first: a change means a new body.
    std::vector<const Transform*> Ancestors;
};

struct BodyState {
    Rigidbody* Owner = nullptr;
    std::size_t Index = 0;  // in BulletWorld::Bodies
    bool Kinematic = false;
    // The layers of its solid colliders, one bit each: what the broadphase pairs it by.
    std::uint32_t Layers = 0;
    std::unique_ptr<btCompoundShape> Compound;
    std::unique_ptr<btRigidBody> Body;
    std::vector<ColliderState*> Solids;  // by child index
    std::vector<ColliderState*> Triggers;
    // Where a dynamic body's centre of mass sits in its transform's frame: the middle of its
    // solid colliders, each weighted by its volume, as of the last rebuild (a child collider
    // turning on its own does not move it). Bullet's body frame is the transform's moved there,
    // since Bullet turns a body about its frame's origin and pulls it there; a kinematic body's
    // is the transform's own.
    btTransform CentreOfMass = btTransform::getIdentity();
    // Bullet's pose of the body for a pose of its transform, and back.
    btTransform FromTransformPose(const btTransform& pose) const { return pose * CentreOfMass; }
    btTransform TransformPose() const { return Body->getWorldTransform() * CentreOfMass.inverse(); }
    // The transform's pose as last read or written, to notice writes from elsewhere.
    Vector3 LastPosition;
    Quaternion LastRotation;
    // Moved by its transform or a child collider since the last step.
    bool Moved = false;
    // A kinematic body's move is spread over the time it took, so that its velocity is that of
    // the move at every step: the frames it was written in (MoveSeconds, summed by
    // OnLateFrame until a step takes the move up), or one step for a move written in a fixed
    // step. The body goes on towards Target over the steps the move spans (MoveLeft seconds).
    Vector3 FramePosition;
    Quaternion FrameRotation;
    double MoveSeconds = 0.0;
    double MoveLeft = 0.0;
    btTransform Target = btTransform::getIdentity();
    // The velocity of that whole move, which a step ending it short of a full step keeps.
    btVector3 MoveVelocity{0, 0, 0};
    btVector3 MoveAngularVelocity{0, 0, 0};
    bool MoveTimed = false;
    btVector3 PreStepVelocity{0, 0, 0};
    // Where it was as the step began. A body frozen in all three positions is put back there
    // after the step (see ApplyBodySettings).
    btVector3 StepStartOrigin{0, 0, 0};
    bool PositionPinned = false;
};

// The layers an object of the world is on, one bit each: a body's by its solid colliders.
inline std::uint32_t LayersOf(const btCollisionObject& object) {
    if (object.getUserIndex() == BODY_OBJECT)
        return static_cast<const BodyState*>(object.getUserPointer())->Layers;
    if (object.getUserIndex() == COLLIDER_OBJECT)
        return LayerBit(static_cast<const ColliderState*>(object.getUserPointer())->Layer);
    return 0;
}

// Decides which pairs Bullet looks at: layers, triggers and the body kinds.
class PairFilter final : public btOverlapFilterCallback {
public:
    std::array<std::uint32_t, 32> Matrix{};
    PairFilter() { Matrix.fill(~0u); }
    bool LayersTouch(int a, int b) const {
        return (Matrix[static_cast<std::size_t>(a & 31)] >> (b & 31)) & 1u;
    }
    // Whether any layer of one set touches any of the other.
    bool AnyTouch(std::uint32_t a, std::uint32_t b) const {
        for (std::size_t layer = 0; a != 0; ++layer, a >>= 1)
            if ((a & 1u) && (Matrix[layer] & b)) return true;
        return false;
    }
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// An ordered pair of colliders by instance id.
struct PairKey {
    std::uint64_t A = 0;
    std::uint64_t B = 0;
    friend bool operator==(const PairKey&, const PairKey&) = default;
};
struct PairKeyHash {
    std::size_t operator()(const PairKey& key) const noexcept {
        return static_cast<std::size_t>(key.A * 0x9E3779B97F4A7C15ull ^ (key.B + 0x632BE59BD9B4E019ull));
    }
};

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();

    btDefaultCollisionConfiguration Configuration;
    btCollisionDispatcher Dispatcher{&Configuration};
    btDbvtBroadphase Broadphase;
    btSequentialImpulseConstraintSolver Solver;
    PairFilter Filter;
    DynamicsWorld World{&Dispatcher, &Broadphase, &Solver, &Configuration, Filter};

    std::vector<std::unique_ptr<BodyState>> Bodies;
    std::vector<std::unique_ptr<ColliderState>> Colliders;

    // Pairs touching after the previous step and after this one.
    std::unordered_set<PairKey, PairKeyHash> Touching;
    std::unordered_set<PairKey, PairKeyHash> TouchingNow;

    // The probe of overlap queries, reused so that queries allocate nothing.
    btSphereShape QuerySphere{1.0f};
    btCollisionObject QueryObject;
};

// The collider a contact or hit on object refers to; childIndex picks a compound's child.
Collider* ColliderOf(const btCollisionObject* object, int childIndex);

}  // namespace engine::internal
