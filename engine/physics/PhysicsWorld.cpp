#include "engine/physics/PhysicsWorld.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/storage/Json.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <LinearMath/btConvexHullComputer.h>

namespace engine {

namespace internal {

namespace {

// Every proxy takes part; PairFilter decides.
constexpr int ALL_GROUPS = -1;
// A pair begins touching when its closest points are this near; it stays touching for as
// long as Bullet keeps contact points, so resting contacts do not flicker.
constexpr btScalar TOUCH_DISTANCE = 0.005f;
constexpr float MIN_EXTENT = 1.0e-4f;
constexpr btScalar PINNED_FREEDOM = 1.0e-4f;
// Less than this of a kinematic move left is none.
constexpr double MOVE_EPSILON = 1.0e-6;

struct ObjectView {
    std::uint32_t Layers = 0;
    bool Trigger = false;
    const BodyState* Body = nullptr;
};

ObjectView View(const btCollisionObject* object) {
    if (object->getUserIndex() == BODY_OBJECT) {
        const auto* body = static_cast<const BodyState*>(object->getUserPointer());
        return {body->Layers, false, body};
    }
    if (object->getUserIndex() == COLLIDER_OBJECT) {
        const auto* collider = static_cast<const ColliderState*>(object->getUserPointer());
        return {LayerBit(collider->Layer), collider->Trigger, collider->Body};
    }
    return {};
}

// Bullet asks this of every child of a compound against the other shape, so that each of a
// body's colliders meets others by its own layer. Shapes without a collider (query probes)
// always pass.
bool ChildShapesTouch(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* colliderA = static_cast<const ColliderState*>(a->getUserPointer());
    const auto* colliderB = static_cast<const ColliderState*>(b->getUserPointer());
    if (!colliderA || !colliderB) return true;
    return colliderA->Filter->LayersTouch(colliderA->Layer, colliderB->Layer);
}

bool IsDynamic(const BodyState* body) {
    return body && !body->Kinematic;
}

Vector3 AbsScale(Vector3 scale) {
    return {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
}
float MaxOf(float a, float b) {
    return a > b ? a : b;
}

bool SamePose(Vector3 p, Quaternion q, Vector3 lastP, Quaternion lastQ) {
    return p.x == lastP.x && p.y == lastP.y && p.z == lastP.z && q.x == lastQ.x && q.y == lastQ.y &&
           q.z == lastQ.z && q.w == lastQ.w;
}

btTransform PoseOf(const Transform& transform) {
    return ToBullet(transform.Position(), transform.Rotation());
}

std::unique_ptr<btCollisionShape> HullOf(const std::vector<Vector3>& vertices, Vector3 scale) {
    std::vector<float> coordinates;
    coordinates.reserve(vertices.size() * 3);
    for (const Vector3& vertex : vertices) {
        const Vector3 scaled = Vector3::Scale(vertex, scale);
        coordinates.insert(coordinates.end(), {scaled.x, scaled.y, scaled.z});
    }
    // Bullet's margin lies outside a hull's points: shrink the hull by it so that the shape
    // keeps the authored size.
    constexpr btScalar MARGIN = 0.04f;
    btConvexHullComputer computer;
    const btScalar shrunk = computer.compute(coordinates.data(), 3 * static_cast<int>(sizeof(float)),
                                             static_cast<int>(vertices.size()), MARGIN, btScalar(0.25));
    auto hull = std::make_unique<btConvexHullShape>();
    if (shrunk > 0 && computer.vertices.size() > 0) {
        for (int i = 0; i < computer.vertices.size(); ++i) hull->addPoint(computer.vertices[i], false);
        hull->setMargin(shrunk);
    } else {
        // Flat or degenerate: nothing to shrink, so next to no margin.
        for (const Vector3& vertex : vertices) hull->addPoint(ToBullet(Vector3::Scale(vertex, scale)), false);
        hull->setMargin(btScalar(0.001));
    }
    hull->recalcLocalAabb();
    return hull;
}

// Builds the collider's shape at the object's current scale; none when the data cannot make one.
void BuildShape(Collider& collider, ColliderState& state, bool onBody) {
    state.Shape.reset();
    state.MeshArrays.reset();
    state.MeshVertices.clear();
    state.MeshIndices.clear();
    state.ShapeOffset.setIdentity();
    const Vector3 scale = AbsScale(collider.GetTransform().LossyScale());
    const LogContext context = collider.Context();

    if (auto* box = dynamic_cast<BoxCollider*>(&collider)) {
        Vector3 half = Vector3::Scale(AbsScale(box->Size()), scale) * 0.5f;
        half = Vector3::Max(half, Vector3(MIN_EXTENT, MIN_EXTENT, MIN_EXTENT));
        auto shape = std::make_unique<btBoxShape>(ToBullet(half));
        // The margin lies inside the box; keep it small beside thin boxes.
        shape->setMargin(std::min(btScalar(0.04), btScalar(0.2) * std::min({half.x, half.y, half.z})));
        state.Shape = std::move(shape);
        state.ShapeOffset.setOrigin(
            ToBullet(Vector3::Scale(box->Center(), collider.GetTransform().LossyScale())));
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(&collider)) {
        float radius = std::fabs(sphere->Radius()) * MaxOf(scale.x, MaxOf(scale.y, scale.z));
        state.Shape = std::make_unique<btSphereShape>(MaxOf(radius, MIN_EXTENT));
        state.ShapeOffset.setOrigin(
            ToBullet(Vector3::Scale(sphere->Center(), collider.GetTransform().LossyScale())));
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&collider)) {
        const int axis = static_cast<int>(capsule->Direction());
        const float along = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
        const float across = axis == 0   ? MaxOf(scale.y, scale.z)
                             : axis == 1 ? MaxOf(scale.x, scale.z)
                                         : MaxOf(scale.x, scale.y);
        const float radius = MaxOf(std::fabs(capsule->Radius()) * across, MIN_EXTENT);
        const float cylinder = MaxOf(std::fabs(capsule->Height()) * along - 2.0f * radius, 0.0f);
        if (axis == 0)
            state.Shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
        else if (axis == 2)
            state.Shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        else
            state.Shape = std::make_unique<btCapsuleShape>(radius, cylinder);
        state.ShapeOffset.setOrigin(
            ToBullet(Vector3::Scale(capsule->Center(), collider.GetTransform().LossyScale())));
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(&collider)) {
        const Vector3 signedScale = collider.GetTransform().LossyScale();
        // Empty until SetMesh, which is the usual way to fill one from code.
        if (mesh->Vertices().empty()) return;
        const bool triangles = !mesh->Convex() && !mesh->Triangles().empty();
        if (triangles && onBody)
            Log::Warning("A MeshCollider on a rigid body must be convex; its hull is used.", context);
        if (!triangles || onBody) {
            state.Shape = HullOf(mesh->Vertices(), signedScale);
            return;
        }
        const auto& indices = mesh->Triangles();
        const int vertexCount = static_cast<int>(mesh->Vertices().size());
        const std::size_t usable = indices.size() - indices.size() % 3;
        for (std::size_t i = 0; i < usable; ++i) {
            if (indices[i] < 0 || indices[i] >= vertexCount) {
                Log::Error("MeshCollider triangle index " + std::to_string(indices[i]) + " is out of range.",
                           context);
                return;
            }
        }
        state.MeshIndices.assign(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(usable));
        state.MeshVertices.reserve(mesh->Vertices().size() * 3);
        for (const Vector3& vertex : mesh->Vertices()) {
            const Vector3 scaled = Vector3::Scale(vertex, signedScale);
            state.MeshVertices.insert(state.MeshVertices.end(), {scaled.x, scaled.y, scaled.z});
        }
        state.MeshArrays = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(state.MeshIndices.size() / 3), state.MeshIndices.data(),
            3 * static_cast<int>(sizeof(int)), vertexCount, state.MeshVertices.data(),
            3 * static_cast<int>(sizeof(btScalar)));
        state.Shape = std::make_unique<btBvhTriangleMeshShape>(state.MeshArrays.get(), true);
    }
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const ObjectView a = View(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const ObjectView b = View(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (a.Body && a.Body == b.Body) return false;
    if (!AnyTouch(a.Layers, b.Layers)) return false;
    if (a.Trigger || b.Trigger) return a.Body || b.Body;
    return IsDynamic(a.Body) || IsDynamic(b.Body);
}

BulletWorld::BulletWorld() {
    World.getPairCache()->setOverlapFilterCallback(&Filter);
    // Bullet's hooks for compound children are process-wide; the function is stateless and
    // reads the matrix of the collider's own world.
    gCompoundChildShapePairCallback = &ChildShapesTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesTouch;
    // Objects asleep keep their bounds; the few moved while asleep are updated one by one.
    World.setForceUpdateAllAabbs(false);
    // New pairs are looked for once a step, tree against tree, rather than each time a body's
    // bounds move: with many fast bodies moving every step that is far cheaper, and the pairs
    // are complete before the contacts are computed either way.
    Broadphase.m_deferedcollide = true;
    QueryObject.setCollisionShape(&QuerySphere);
    // Overlaps are undone by moving bodies apart, never by speeding them up: a body pushed
    // by a kinematic one goes no faster than the pusher.
    World.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
}

BulletWorld::~BulletWorld() {
    // Components normally leave first; whatever is left goes before the world.
    for (auto& collider : Colliders)
        if (collider->Object) World.removeCollisionObject(collider->Object.get());
    for (auto& body : Bodies) World.removeRigidBody(body->Body.get());
}

Collider* ColliderOf(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == COLLIDER_OBJECT)
        return static_cast<const ColliderState*>(object->getUserPointer())->Owner;
    if (object->getUserIndex() != BODY_OBJECT) return nullptr;
    const auto* body = static_cast<const BodyState*>(object->getUserPointer());
    if (body->Solids.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(body->Solids.size()))
        return body->Solids.front()->Owner;
    return body->Solids[static_cast<std::size_t>(childIndex)]->Owner;
}

namespace {

void AddObject(BulletWorld& world, ColliderState& state) {
    world.World.addCollisionObject(state.Object.get(), ALL_GROUPS, ALL_GROUPS);
}

void AddBodyObject(BulletWorld& world, BodyState& body) {
    world.World.addRigidBody(body.Body.get(), ALL_GROUPS, ALL_GROUPS);
}

// The middle of a dynamic body's solid colliders in its transform's frame, each weighted by
// the volume of its bounds; the transform's origin for a kinematic body or one without solids.
btVector3 CentreOfMassOf(const BodyState& state, bool kinematic) {
    btVector3 sum(0, 0, 0);
    btScalar weight = 0;
    if (kinematic) return sum;
    for (const ColliderState* solid : state.Solids) {
        btVector3 low, high;
        solid->Shape->getAabb(btTransform::getIdentity(), low, high);
        // Exactly the collider's place for a shape centred on it (a lone one is then simulated
        // on its own, see below).
        const btVector3 middle = solid->LocalPose * ((low + high) * btScalar(0.5));
        if (state.Solids.size() == 1) return middle;
        const btVector3 size = high - low;
        const btScalar volume = std::max(size.x() * size.y() * size.z(), btScalar(1e-12));
        sum += middle * volume;
        weight += volume;
    }
    return weight > 0 ? sum / weight : sum;
}

// Mass, inertia, flags, gravity and constraints from the component; the body must be out of
// the world.
void ApplyBodySettings(BodyState& state, Vector3 gravity) {
    Rigidbody& owner = *state.Owner;
    btRigidBody& body = *state.Body;
    // Bullet's frame moves with the centre of mass; the transform's pose stays where it is.
    const btVector3 centre = CentreOfMassOf(state, owner.IsKinematic());
    if (centre != state.CentreOfMass.getOrigin()) {
        btTransform shift = btTransform::getIdentity();
        shift.setOrigin(centre - state.CentreOfMass.getOrigin());
        body.setWorldTransform(body.getWorldTransform() * shift);
        body.setInterpolationWorldTransform(body.getInterpolationWorldTransform() * shift);
        state.Target = state.Target * shift;
        state.CentreOfMass.setOrigin(centre);
    }
    const btTransform fromCentre = state.CentreOfMass.inverse();
    for (const ColliderState* solid : state.Solids)
        state.Compound->updateChildTransform(solid->ChildIndex, fromCentre * solid->LocalPose, false);
    const bool wasKinematic = std::exchange(state.Kinematic, owner.IsKinematic());
    if (state.Kinematic && !wasKinematic) {
        // Its moves are timed from here.
        state.FramePosition = state.LastPosition;
        state.FrameRotation = state.LastRotation;
        state.MoveSeconds = state.MoveLeft = 0.0;
        state.Target = body.getWorldTransform();
    }
    state.Compound->recalculateLocalAabb();
    // A lone shape centred on the body is simulated without the compound around it: Bullet
    // then skips a layer of pair work per contact.
    btCollisionShape* shape = state.Compound.get();
    if (state.Solids.size() == 1) {
        const btTransform local = fromCentre * state.Solids.front()->LocalPose;
        if (local.getOrigin().length2() < btScalar(1e-12) &&
            local.getRotation().angleShortestPath(btQuaternion::getIdentity()) < btScalar(1e-6))
            shape = state.Solids.front()->Shape.get();
    }
    body.setCollisionShape(shape);
    state.Layers = 0;
    for (const ColliderState* solid : state.Solids) state.Layers |= LayerBit(solid->Layer);
    body.setCcdMotionThreshold(0);
    body.setCcdSweptSphereRadius(0);
    if (state.Kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // Awake while it moves: each step's sync decides (see SyncKinematic).
        body.forceActivationState(ACTIVE_TAG);
    } else {
        btVector3 inertia(0, 0, 0);
        if (!state.Solids.empty()) shape->calculateLocalInertia(owner.Mass(), inertia);
        // A body without solid shapes still turns when pushed, as a small ball would.
        for (int i = 0; i < 3; ++i)
            if (!(inertia[i] > 0)) inertia[i] = btScalar(0.1) * owner.Mass();
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(owner.Mass(), inertia);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
        if (owner.ContinuousCollision() && !state.Solids.empty()) {
            // The sphere inside the body's bounds is swept from pose to pose whenever the body
            // moves further than that sphere's radius in a step, so a small fast body meets
            // what lies between; slower bodies cost nothing.
            btVector3 low, high;
            shape->getAabb(btTransform::getIdentity(), low, high);
            const btVector3 half = (high - low) * btScalar(0.5);
            const btScalar radius = std::max(half[half.minAxis()], btScalar(MIN_EXTENT));
            body.setCcdMotionThreshold(radius);
            body.setCcdSweptSphereRadius(radius);
        }
    }
    const RigidbodyConstraints constraints = owner.Constraints();
    auto free = [&](RigidbodyConstraints flag) {
        return HasFlag(constraints, flag) ? btScalar(0) : btScalar(1);
    };
    btVector3 linear(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                     free(RigidbodyConstraints::FreezePositionZ));
    // Bullet's solver drops the contacts of a body that no impulse can move against a static
    // one, turning included: a body frozen in all positions keeps a trace of linear freedom so
    // that it still turns off what it meets, and is put back where it was after each step.
    state.PositionPinned = !state.Kinematic && linear.isZero();
    if (state.PositionPinned) linear.setValue(PINNED_FREEDOM, PINNED_FREEDOM, PINNED_FREEDOM);
    body.setLinearFactor(linear);
    body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                    free(RigidbodyConstraints::FreezeRotationY),
                                    free(RigidbodyConstraints::FreezeRotationZ)));
    if (owner.UseGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBullet(gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.updateInertiaTensor();
}

}  // namespace

}  // namespace internal

using internal::BodyState;
using internal::ColliderState;
using internal::FromBullet;
using internal::ToBullet;

PhysicsWorld::PhysicsWorld(Engine& engine)
    : _engine(engine), _impl(std::make_unique<internal::BulletWorld>()) {
    _impl->World.setGravity(ToBullet(_gravity));
    LoadCollisionMatrix();
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& body : _impl->Bodies) body->Owner->_state = nullptr;
    for (auto& collider : _impl->Colliders) collider->Owner->_state = nullptr;
}

void PhysicsWorld::LoadCollisionMatrix() {
    auto text = _engine.GetResources().ReadText("Settings/Physics", "json");
    if (!text) return;
    std::string error;
    auto parsed = Json::Parse(*text, error);
    if (!parsed) {
        Log::Error("Settings/Physics is not usable JSON: " + error);
        return;
    }
    nlohmann::json& document = *parsed;
    if (!document.is_object() || (document.contains("ignore") && !document["ignore"].is_array())) {
        Log::Error("Settings/Physics must be {\"ignore\": [[\"<layer>\", \"<layer>\"], ...]}.");
        return;
    }
    if (!document.contains("ignore")) return;
    for (const auto& pair : document["ignore"]) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
            Log::Error("Settings/Physics: an ignore entry must be a pair of layer names: " + pair.dump());
            continue;
        }
        const int a = _engine.GetLayers().NameToLayer(pair[0].get<std::string>());
        const int b = _engine.GetLayers().NameToLayer(pair[1].get<std::string>());
        if (a < 0 || b < 0) {
            Log::Error("Settings/Physics: unknown layer in " + pair.dump());
            continue;
        }
        IgnoreLayerCollision(a, b, true);
    }
}

std::size_t PhysicsWorld::BodyCount() const {
    return _impl->Bodies.size();
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
    _gravity = gravity;
    _impl->World.setGravity(ToBullet(gravity));
    for (auto& body : _impl->Bodies) {
        if (body->Owner->UseGravity()) body->Body->setGravity(ToBullet(gravity));
        if (!body->Kinematic) body->Body->activate(true);
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) {
        Log::Error("IgnoreLayerCollision: layers must be 0 to 31, not " + std::to_string(layerA) + " and " +
                   std::to_string(layerB) + ".");
        return;
    }
    auto& matrix = _impl->Filter.Matrix;
    const auto a = static_cast<std::size_t>(layerA);
    const auto b = static_cast<std::size_t>(layerB);
    if (ignore) {
        matrix[a] &= ~(1u << b);
        matrix[b] &= ~(1u << a);
    } else {
        matrix[a] |= 1u << b;
        matrix[b] |= 1u << a;
    }
    // Pairs already formed were judged by the old matrix: make Bullet judge them again, with
    // every body awake, since what held one up may no longer.
    for (auto& body : _impl->Bodies) {
        _impl->World.removeRigidBody(body->Body.get());
        internal::AddBodyObject(*_impl, *body);
        if (!body->Kinematic) body->Body->activate(true);
    }
    for (auto& collider : _impl->Colliders)
        if (collider->Object) {
            _impl->World.removeCollisionObject(collider->Object.get());
            internal::AddObject(*_impl, *collider);
        }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return false;
    return !_impl->Filter.LayersTouch(layerA, layerB);
}

// ---- Membership -------------------------------------------------------------------------

namespace internal {
namespace {

// Wakes the dynamic bodies whose bounds meet [low, high]: what rested on or against something
// that moved, appeared or went away must move again.
void WakeBodiesIn(BulletWorld& world, btVector3 low, btVector3 high) {
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (object->getUserIndex() == BODY_OBJECT &&
                !static_cast<const BodyState*>(object->getUserPointer())->Kinematic)
                object->activate(true);
            return true;
        }
    } waker;
    const btVector3 margin(TOUCH_DISTANCE, TOUCH_DISTANCE, TOUCH_DISTANCE);
    world.Broadphase.aabbTest(low - margin, high + margin, waker);
}

void WakeBodiesAround(BulletWorld& world, const btCollisionObject& object) {
    if (const btBroadphaseProxy* proxy = object.getBroadphaseHandle())
        WakeBodiesIn(world, proxy->m_aabbMin, proxy->m_aabbMax);
}

// Objects asleep are left out of the per-step bounds update, so one placed while asleep
// updates its own.
void Place(BulletWorld& world, btCollisionObject& object, const btTransform& pose) {
    object.setWorldTransform(pose);
    if (!object.isActive()) world.World.updateSingleAabb(&object);
}

std::vector<const Transform*> AncestorsOf(const Transform& transform) {
    std::vector<const Transform*> ancestors;
    for (const Transform* parent = transform.Parent(); parent; parent = parent->Parent())
        ancestors.push_back(parent);
    return ancestors;
}

bool SameAncestors(const Transform& transform, const std::vector<const Transform*>& ancestors) {
    std::size_t i = 0;
    for (const Transform* parent = transform.Parent(); parent; parent = parent->Parent(), ++i)
        if (i == ancestors.size() || ancestors[i] != parent) return false;
    return i == ancestors.size();
}

}  // namespace
}  // namespace internal

BodyState* PhysicsWorld::BodyFor(const Collider& collider) const {
    for (const Transform* transform = &collider.GetTransform(); transform; transform = transform->Parent())
        if (auto* body = transform->GetGameObject().GetComponent<Rigidbody>(); body && body->_state)
            return body->_state;
    return nullptr;
}

void PhysicsWorld::RebuildBody(BodyState& body) {
    // New settings (layers, kind, constraints) may no longer hold up what rests on it.
    internal::WakeBodiesAround(*_impl, *body.Body);
    _impl->World.removeRigidBody(body.Body.get());
    internal::ApplyBodySettings(body, _gravity);
    internal::AddBodyObject(*_impl, body);
}

void PhysicsWorld::Readd(BodyState& body) {
    internal::WakeBodiesAround(*_impl, *body.Body);
    _impl->World.removeRigidBody(body.Body.get());
    internal::AddBodyObject(*_impl, body);
}

void PhysicsWorld::Attach(ColliderState& state, BodyState* body) {
    Collider& collider = *state.Owner;
    state.Filter = &_impl->Filter;
    state.Body = body;
    state.Trigger = collider.IsTrigger();
    state.Layer = collider.GetGameObject().Layer();
    state.Ancestors = internal::AncestorsOf(collider.GetTransform());
    internal::BuildShape(collider, state, body != nullptr);
    if (!state.Shape) return;
    state.Shape->setUserPointer(&state);

    const Transform& transform = collider.GetTransform();
    state.LastPosition = transform.Position();
    state.LastRotation = transform.Rotation();
    const btTransform pose = ToBullet(state.LastPosition, state.LastRotation) * state.ShapeOffset;
    if (body) {
        state.LocalPose = internal::PoseOf(body->Owner->GetTransform()).inverse() * pose;
        if (!state.Trigger) {
            state.ChildIndex = body->Compound->getNumChildShapes();
            body->Compound->addChildShape(state.LocalPose, state.Shape.get());
            body->Solids.push_back(&state);
            RebuildBody(*body);
            internal::WakeBodiesAround(*_impl, *body->Body);
            return;
        }
        body->Triggers.push_back(&state);
    }
    state.Object = std::make_unique<btCollisionObject>();
    state.Object->setCollisionShape(state.Shape.get());
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (state.Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    state.Object->setCollisionFlags(flags);
    // Awake for its first step, so that it meets bodies at rest; asleep after (see SyncOut).
    state.Object->forceActivationState(ACTIVE_TAG);
    state.Object->setUserIndex(internal::COLLIDER_OBJECT);
    state.Object->setUserPointer(&state);
    state.Object->setWorldTransform(body ? body->TransformPose() * state.LocalPose : pose);
    internal::AddObject(*_impl, state);
    if (!state.Trigger) internal::WakeBodiesAround(*_impl, *state.Object);
}

void PhysicsWorld::Detach(ColliderState& state, bool forgetContacts) {
    BodyState* body = state.Body;
    if (state.Object) {
        internal::WakeBodiesAround(*_impl, *state.Object);
        _impl->World.removeCollisionObject(state.Object.get());
        state.Object.reset();
        if (body) std::erase(body->Triggers, &state);
    } else if (body && state.ChildIndex >= 0) {
        internal::WakeBodiesAround(*_impl, *body->Body);
        // Bullet moves the last child into the freed slot; the list follows suit.
        const auto index = static_cast<std::size_t>(state.ChildIndex);
        body->Compound->removeChildShapeByIndex(state.ChildIndex);
        body->Solids[index] = body->Solids.back();
        body->Solids[index]->ChildIndex = state.ChildIndex;
        body->Solids.pop_back();
        RebuildBody(*body);
    }
    state.Shape.reset();
    state.MeshArrays.reset();
    state.Body = nullptr;
    state.ChildIndex = -1;
    if (forgetContacts) {
        // Whatever it touches now is met anew, as a trigger or on its new body.
        const auto id = state.Owner->InstanceId();
        std::erase_if(_impl->Touching,
                      [id](const internal::PairKey& key) { return key.A == id || key.B == id; });
    }
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    if (rigidbody._state) return;
    auto owned = std::make_unique<BodyState>();
    BodyState& state = *owned;
    state.Owner = &rigidbody;
    state.Index = _impl->Bodies.size();
    state.Compound = std::make_unique<btCompoundShape>();
    const Transform& transform = rigidbody.GetTransform();
    state.LastPosition = state.FramePosition = transform.Position();
    state.LastRotation = state.FrameRotation = transform.Rotation();
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.Mass(), nullptr, state.Compound.get());
    state.Body = std::make_unique<btRigidBody>(info);
    const btTransform pose = ToBullet(state.LastPosition, state.LastRotation);
    state.Body->setWorldTransform(pose);
    state.Body->setInterpolationWorldTransform(pose);
    state.Body->setUserIndex(internal::BODY_OBJECT);
    state.Body->setUserPointer(&state);
    internal::ApplyBodySettings(state, _gravity);
    if (!state.Kinematic) {
        state.Body->setLinearVelocity(ToBullet(rigidbody._velocity) * state.Body->getLinearFactor());
        state.Body->setAngularVelocity(ToBullet(rigidbody._angularVelocity) * state.Body->getAngularFactor());
    }
    internal::AddBodyObject(*_impl, state);
    _impl->Bodies.push_back(std::move(owned));
    rigidbody._state = &state;
    rigidbody._world = this;

    // Colliders below that moved with a body further up, or were static, move with this one.
    for (Collider* collider : rigidbody.GetGameObject().GetComponentsInChildren<Collider>())
        if (collider->_state && BodyFor(*collider) != collider->_state->Body) {
            Detach(*collider->_state, true);
            Attach(*collider->_state, &state);
        }
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    BodyState* state = rigidbody._state;
    if (!state) return;
    rigidbody._velocity = state->Kinematic ? Vector3::Zero : rigidbody.Velocity();
    rigidbody._angularVelocity = state->Kinematic ? Vector3::Zero : rigidbody.AngularVelocity();
    rigidbody._state = nullptr;

    std::vector<ColliderState*> carried;
    for (auto& collider : _impl->Colliders)
        if (collider->Body == state) carried.push_back(collider.get());
    for (ColliderState* collider : carried) Detach(*collider, true);
    internal::WakeBodiesAround(*_impl, *state->Body);
    _impl->World.removeRigidBody(state->Body.get());

    const std::size_t index = state->Index;
    _impl->Bodies[index] = std::move(_impl->Bodies.back());
    _impl->Bodies[index]->Index = index;
    _impl->Bodies.pop_back();

    for (ColliderState* collider : carried) Attach(*collider, BodyFor(*collider->Owner));
}

void PhysicsWorld::BodyChanged(Rigidbody& rigidbody) {
    if (rigidbody._state) RebuildBody(*rigidbody._state);
}

void PhysicsWorld::WakeAround(Rigidbody& rigidbody) {
    if (rigidbody._state) internal::WakeBodiesAround(*_impl, *rigidbody._state->Body);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider._state) return;
    auto owned = std::make_unique<ColliderState>();
    ColliderState& state = *owned;
    state.Owner = &collider;
    state.Index = _impl->Colliders.size();
    _impl->Colliders.push_back(std::move(owned));
    collider._state = &state;
    collider._world = this;
    Attach(state, BodyFor(collider));
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderState* state = collider._state;
    if (!state) return;
    Detach(*state, true);
    collider._state = nullptr;
    const std::size_t index = state->Index;
    _impl->Colliders[index] = std::move(_impl->Colliders.back());
    _impl->Colliders[index]->Index = index;
    _impl->Colliders.pop_back();
}

void PhysicsWorld::ColliderChanged(Collider& collider, bool forgetContacts) {
    if (!collider._state) return;
    Detach(*collider._state, forgetContacts);
    Attach(*collider._state, BodyFor(collider));
}

// ---- Stepping ---------------------------------------------------------------------------

// Colliders on child objects move with the body, and also on their own when their object
// moves under it (a turret). True when one of them moved.
bool PhysicsWorld::FollowChildColliders(BodyState& body, Vector3 position, Quaternion rotation) {
    const GameObject& object = body.Owner->GetGameObject();
    btTransform toBody;
    bool haveInverse = false;
    bool solidsMoved = false;
    bool triggersMoved = false;
    auto follow = [&](ColliderState& collider) {
        if (&collider.Owner->GetGameObject() == &object) return false;
        if (!haveInverse) {
            toBody = ToBullet(position, rotation).inverse();
            haveInverse = true;
        }
        const btTransform local =
            toBody * internal::PoseOf(collider.Owner->GetTransform()) * collider.ShapeOffset;
        // Rounding in the transform chain is not a move; it grows with the distance from the
        // origin. Rotations are compared by component: an angle from acos is too coarse.
        const btScalar reach = std::max(btScalar(1), ToBullet(position).length());
        const btScalar tolerance = btScalar(1e-5) * reach;
        const btQuaternion q = local.getRotation();
        btQuaternion last = collider.LocalPose.getRotation();
        if (q.dot(last) < 0) last = -last;
        constexpr btScalar TURN_TOLERANCE = 2e-5f;
        if ((local.getOrigin() - collider.LocalPose.getOrigin()).length2() < tolerance * tolerance &&
            (q - last).length2() < TURN_TOLERANCE * TURN_TOLERANCE)
            return false;
        collider.LocalPose = local;
        return true;
    };
    for (ColliderState* collider : body.Solids)
        if (follow(*collider)) {
            body.Compound->updateChildTransform(collider->ChildIndex,
                                                body.CentreOfMass.inverse() * collider->LocalPose, false);
            solidsMoved = true;
        }
    for (ColliderState* collider : body.Triggers) triggersMoved = follow(*collider) || triggersMoved;
    if (!solidsMoved) return triggersMoved;
    if (body.Body->getCollisionShape() == body.Compound.get()) {
        body.Compound->recalculateLocalAabb();
        body.Body->activate(true);
    } else {
        RebuildBody(body);  // a lone centred shape moved off centre: back into the compound
    }
    return true;
}

void PhysicsWorld::SyncIn(double stepSeconds) {
    for (auto& owned : _impl->Bodies) {
        BodyState& body = *owned;
        const Transform& transform = body.Owner->GetTransform();
        const Vector3 position = transform.Position();
        const Quaternion rotation = transform.Rotation();
        bool noticed = false;
        if (!internal::SamePose(position, rotation, body.LastPosition, body.LastRotation)) {
            noticed = true;
            const btTransform pose = body.FromTransformPose(ToBullet(position, rotation));
            // Whatever rested on it where it was falls or slides on.
            internal::WakeBodiesAround(*_impl, *body.Body);
            if (!body.Kinematic) {
                // A dynamic body is teleported.
                body.Body->setInterpolationWorldTransform(pose);
                body.Body->setWorldTransform(pose);
            } else {
                // A kinematic body keeps its pose before the step as the start of the move, from
                // which Bullet takes its velocity. The move takes the frames it was written in,
                // with what was left of the one before; one written in a fixed step takes a step.
                if (!body.Moved) body.Body->setInterpolationWorldTransform(body.Body->getWorldTransform());
                body.Target = pose;
                body.FramePosition = position;
                body.FrameRotation = rotation;
                double took = std::exchange(body.MoveSeconds, 0.0) + std::max(body.MoveLeft, 0.0);
                if (stepSeconds <= 0.0) {
                    // Between steps (a query's sync) the body is where its transform says; the
                    // next step takes the move.
                    body.Body->setWorldTransform(pose);
                    body.MoveLeft = 0.0;
                    body.MoveTimed = false;
                } else {
                    if (took <= internal::MOVE_EPSILON) took = stepSeconds;
                    body.MoveLeft = took;
                    // From where the move began (before a query's sync, if there was one).
                    btTransformUtil::calculateVelocity(body.Body->getInterpolationWorldTransform(), pose,
                                                       static_cast<btScalar>(took), body.MoveVelocity,
                                                       body.MoveAngularVelocity);
                    body.MoveTimed = true;
                }
            }
            body.Body->activate(true);
            body.Moved = true;
            body.LastPosition = position;
            body.LastRotation = rotation;
        }
        if (body.Kinematic && stepSeconds > 0.0 && (noticed || body.MoveLeft > internal::MOVE_EPSILON)) {
            // This step's share of the move: all that is left when it ends within the step.
            const double left = body.MoveLeft;
            const btTransform& at = body.Body->getWorldTransform();
            if (!body.Moved) body.Body->setInterpolationWorldTransform(at);
            if (left > stepSeconds + internal::MOVE_EPSILON) {
                const auto share = static_cast<btScalar>(stepSeconds / left);
                btTransform next;
                next.setOrigin(at.getOrigin().lerp(body.Target.getOrigin(), share));
                next.setRotation(at.getRotation().slerp(body.Target.getRotation(), share));
                body.Body->setWorldTransform(next);
            } else {
                body.Body->setWorldTransform(body.Target);
            }
            body.MoveLeft = left - stepSeconds;
            body.Moved = true;
            body.Body->activate(true);
        }
        if (FollowChildColliders(body, position, rotation)) {
            body.Moved = true;
            body.Body->activate(true);
        }
        body.PreStepVelocity = body.Body->getLinearVelocity();
        body.StepStartOrigin = body.Body->getWorldTransform().getOrigin();
    }
    for (auto& owned : _impl->Colliders) {
        ColliderState& collider = *owned;
        const GameObject& object = collider.Owner->GetGameObject();
        if (!internal::SameAncestors(object.GetTransform(), collider.Ancestors)) {
            // Re-parented: it may belong to another body now.
            Detach(collider, true);
            Attach(collider, BodyFor(*collider.Owner));
            continue;
        }
        if (object.Layer() != collider.Layer) {
            collider.Layer = object.Layer();
            if (collider.Object) {
                internal::WakeBodiesAround(*_impl, *collider.Object);
                _impl->World.removeCollisionObject(collider.Object.get());
                internal::AddObject(*_impl, collider);
            } else if (collider.Body && collider.ChildIndex >= 0) {
                collider.Body->Layers = 0;
                for (const ColliderState* solid : collider.Body->Solids)
                    collider.Body->Layers |= internal::LayerBit(solid->Layer);
                Readd(*collider.Body);
            }
        }
        if (!collider.Object) continue;
        if (collider.Body) {
            const BodyState& body = *collider.Body;
            if (body.Moved || body.Body->isActive())
                internal::Place(*_impl, *collider.Object, body.TransformPose() * collider.LocalPose);
            if (body.Moved) collider.Object->activate(true);
            continue;
        }
        const Transform& transform = object.GetTransform();
        const Vector3 position = transform.Position();
        const Quaternion rotation = transform.Rotation();
        if (!internal::SamePose(position, rotation, collider.LastPosition, collider.LastRotation)) {
            // A static collider moved: what rests where it was or now is wakes up, and it takes
            // part in the next step.
            internal::WakeBodiesAround(*_impl, *collider.Object);
            collider.Object->activate(true);
            collider.Object->setWorldTransform(ToBullet(position, rotation) * collider.ShapeOffset);
            _impl->World.updateSingleAabb(collider.Object.get());
            internal::WakeBodiesAround(*_impl, *collider.Object);
            collider.LastPosition = position;
            collider.LastRotation = rotation;
        }
    }
}

void PhysicsWorld::SyncOut() {
    for (auto& owned : _impl->Bodies) {
        BodyState& body = *owned;
        const bool moved = std::exchange(body.Moved, false);
        if (body.Kinematic) {
            // Still for a step, and its last move over: asleep, so that bodies resting against
            // it may sleep too.
            if (!moved && body.Body->isActive()) {
                body.Body->setLinearVelocity(btVector3(0, 0, 0));
                body.Body->setAngularVelocity(btVector3(0, 0, 0));
                body.Body->forceActivationState(ISLAND_SLEEPING);
            }
            continue;
        }
        if (!body.Body->isActive()) continue;
        if (body.PositionPinned) {
            body.Body->getWorldTransform().setOrigin(body.StepStartOrigin);
            body.Body->setLinearVelocity(btVector3(0, 0, 0));
        }
        const btTransform pose = body.TransformPose();
        Transform& transform = body.Owner->GetTransform();
        transform.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        body.LastPosition = transform.Position();
        body.LastRotation = transform.Rotation();
        for (ColliderState* trigger : body.Triggers)
            trigger->Object->setWorldTransform(pose * trigger->LocalPose);
    }
    // Collider objects sleep unless their body is awake: a scene at rest costs next to nothing.
    for (auto& owned : _impl->Colliders) {
        btCollisionObject* object = owned->Object.get();
        if (!object) continue;
        const bool awake = owned->Body && owned->Body->Body->isActive();
        if (object->isActive() != awake) object->forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
    }
    // Queries between steps see the poses just written.
    _impl->World.updateAabbs();
}

void PhysicsWorld::SyncTransforms() {
    SyncIn(0.0);
    _impl->World.updateAabbs();
}

void PhysicsWorld::OnLateFrame() {
    const double seconds = _engine.GetTime().DeltaTime();
    for (auto& owned : _impl->Bodies) {
        BodyState& body = *owned;
        if (!body.Kinematic) continue;
        const Transform& transform = body.Owner->GetTransform();
        const Vector3 position = transform.Position();
        const Quaternion rotation = transform.Rotation();
        if (internal::SamePose(position, rotation, body.FramePosition, body.FrameRotation)) continue;
        body.MoveSeconds += seconds;
        body.FramePosition = position;
        body.FrameRotation = rotation;
    }
}

void PhysicsWorld::OnFixedStep() {
    Step(static_cast<float>(_engine.GetTime().FixedDeltaTime()));
}

void PhysicsWorld::Step(float seconds) {
    SyncIn(seconds);
    _impl->World.stepSimulation(seconds, 0);
    SyncOut();
    DeliverContacts();
}

// ---- Contacts ---------------------------------------------------------------------------

namespace {

struct ContactEvent {
    Ref<Collider> A;
    Ref<Collider> B;
    bool Trigger = false;
    Vector3 Point;
    Vector3 NormalTowardsA;
    Vector3 VelocityAMinusB;
};

// Every trigger a fast body's swept sphere crosses on its path in a step: Bullet's sweep meets
// only what the body would stop at.
struct TriggerSweep final : btCollisionWorld::ConvexResultCallback {
    const internal::PairFilter* Filter = nullptr;
    const BodyState* Body = nullptr;
    std::vector<std::pair<ColliderState*, btScalar>> Hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() != internal::COLLIDER_OBJECT) return false;
        const auto* collider = static_cast<const ColliderState*>(object->getUserPointer());
        return collider->Trigger && collider->Body != Body &&
               Filter->AnyTouch(Body->Layers, internal::LayerBit(collider->Layer));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        auto* collider = static_cast<ColliderState*>(result.m_hitCollisionObject->getUserPointer());
        Hits.emplace_back(collider, result.m_hitFraction);
        return m_closestHitFraction;  // all along the path, not the nearest only
    }
};

// Adds the triggers fast bodies crossed in the step to what touches now, with an event for
// each met anew.
void SweepTriggers(internal::BulletWorld& world, std::vector<ContactEvent>& events) {
    auto& now = world.TouchingNow;
    for (auto& owned : world.Bodies) {
        BodyState& body = *owned;
        btRigidBody& bullet = *body.Body;
        const btScalar radius = bullet.getCcdSweptSphereRadius();
        if (body.Kinematic || radius <= 0 || body.Solids.empty() || !bullet.isActive()) continue;
        const btVector3 from = body.StepStartOrigin;
        const btVector3 to = bullet.getWorldTransform().getOrigin();
        // Slower bodies meet triggers by overlapping them within the step.
        if ((to - from).length2() <= bullet.getCcdSquareMotionThreshold()) continue;
        btSphereShape sphere(radius);
        TriggerSweep sweep;
        sweep.Filter = &world.Filter;
        sweep.Body = &body;
        world.World.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), sweep);
        std::sort(sweep.Hits.begin(), sweep.Hits.end(),
                  [](const auto& a, const auto& b) { return a.second < b.second; });
        for (const auto& [trigger, fraction] : sweep.Hits) {
            // The trigger is met by the body's first collider whose own layer meets it.
            const auto solid = std::find_if(
                body.Solids.begin(), body.Solids.end(),
                [&](const ColliderState* s) { return world.Filter.LayersTouch(s->Layer, trigger->Layer); });
            if (solid == body.Solids.end()) continue;
            Collider& self = *(*solid)->Owner;
            Collider& other = *trigger->Owner;
            const auto idA = self.InstanceId();
            const auto idB = other.InstanceId();
            const internal::PairKey key{std::min(idA, idB), std::max(idA, idB)};
            if (now.contains(key)) continue;
            now.insert(key);
            if (world.Touching.contains(key)) continue;
            const Vector3 where = FromBullet(from.lerp(to, fraction));
            events.push_back({&self, &other, true, where, Vector3::Zero, FromBullet(body.PreStepVelocity)});
        }
    }
}

}  // namespace

void PhysicsWorld::DeliverContacts() {
    auto& touching = _impl->Touching;
    auto& now = _impl->TouchingNow;
    now.clear();
    std::vector<ContactEvent> events;

    btCollisionDispatcher& dispatcher = _impl->Dispatcher;
    const auto& predictive = _impl->World.PredictiveManifolds();
    const int manifoldCount = dispatcher.getNumManifolds();
    for (int m = 0; m < manifoldCount; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        // A fast body's sweep found what it reaches within this step: that point is its first
        // touch, with the velocity it came in at. Its first body is the one swept.
        const bool swept =
            predictive.findLinearSearch(const_cast<btPersistentManifold*>(manifold)) < predictive.size();
        const int contactCount = manifold->getNumContacts();
        for (int c = 0; c < contactCount; ++c) {
            const btManifoldPoint& point = manifold->getContactPoint(c);
            Collider* a = internal::ColliderOf(manifold->getBody0(), point.m_index0);
            Collider* b = internal::ColliderOf(manifold->getBody1(), point.m_index1);
            if (!a || !b || a == b || !a->_state || !b->_state) continue;
            const auto idA = a->InstanceId();
            const auto idB = b->InstanceId();
            const internal::PairKey key{std::min(idA, idB), std::max(idA, idB)};
            if (now.contains(key)) continue;
            const bool wasTouching = touching.contains(key);
            if (!wasTouching && !swept && point.getDistance() > internal::TOUCH_DISTANCE) continue;
            now.insert(key);
            if (wasTouching) continue;
            auto velocityOf = [](const Collider* collider) {
                const BodyState* body = collider->_state->Body;
                return body && !body->Kinematic ? FromBullet(body->PreStepVelocity) : Vector3::Zero;
            };
            // The sweep gives where the swept sphere's centre meets the surface.
            const btVector3 where =
                swept
                    ? point.getPositionWorldOnB() -
                          point.m_normalWorldOnB * static_cast<const btCollisionObject*>(manifold->getBody0())
                                                       ->getCcdSweptSphereRadius()
                    : (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
            events.push_back({a, b, a->_state->Trigger || b->_state->Trigger, FromBullet(where),
                              FromBullet(point.m_normalWorldOnB), velocityOf(a) - velocityOf(b)});
        }
    }
    SweepTriggers(*_impl, events);
    touching.swap(now);

    // Hooks may activate, deactivate or destroy anything, so every step below re-checks.
    std::vector<Ref<Component>> receivers;
    auto deliver = [&](Collider& self, Collider& other, const ContactEvent& event, bool sideA) {
        receivers.clear();
        GameObject& own = self.GetGameObject();
        for (const auto& component : own.Components()) receivers.emplace_back(component.get());
        if (Rigidbody* body = self.AttachedRigidbody(); body && &body->GetGameObject() != &own)
            for (const auto& component : body->GetGameObject().Components())
                receivers.emplace_back(component.get());
        Collision collision;
        collision.Collider = &other;
        collision.Body = other.AttachedRigidbody();
        collision.Point = event.Point;
        collision.Normal = sideA ? event.NormalTowardsA : -event.NormalTowardsA;
        collision.RelativeVelocity = sideA ? event.VelocityAMinusB : -event.VelocityAMinusB;
        for (const Ref<Component>& receiver : receivers) {
            Component* component = receiver.Get();
            if (!component || !component->IsActiveAndEnabled()) continue;
            try {
                if (event.Trigger)
                    component->OnTriggerEnter(other);
                else
                    component->OnCollisionEnter(collision);
            } catch (const std::exception& exception) {
                Log::Exception(exception, component->Context());
            } catch (...) {
                Log::Exception("unknown exception", component->Context());
            }
        }
    };
    for (const ContactEvent& event : events) {
        if (event.A && event.B) deliver(*event.A, *event.B, event, true);
        if (event.A && event.B) deliver(*event.B, *event.A, event, false);
    }
}

// ---- Queries ----------------------------------------------------------------------------

namespace {

bool Accepts(const Collider& collider, int layerMask, bool includeTriggers) {
    if (!includeTriggers && collider.IsTrigger()) return false;
    return (layerMask & (1 << (collider.GetGameObject().Layer() & 31))) != 0;
}

// Standalone objects are judged whole; a body's children one by one as they are hit, and not
// at all when none of them could be taken (a vehicle's own body under its ground probe).
bool ObjectMayPass(const btBroadphaseProxy* proxy, int layerMask, bool includeTriggers) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == internal::BODY_OBJECT) {
        const auto& solids = static_cast<const BodyState*>(object->getUserPointer())->Solids;
        return std::any_of(solids.begin(), solids.end(), [&](const ColliderState* solid) {
            return Accepts(*solid->Owner, layerMask, includeTriggers);
        });
    }
    if (object->getUserIndex() != internal::COLLIDER_OBJECT) return false;
    return Accepts(*static_cast<const ColliderState*>(object->getUserPointer())->Owner, layerMask,
                   includeTriggers);
}

struct RayCallback final : btCollisionWorld::RayResultCallback {
    int LayerMask = 0;
    bool IncludeTriggers = true;
    Collider* Hit = nullptr;
    btVector3 Normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectMayPass(proxy, LayerMask, IncludeTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = internal::ColliderOf(result.m_collisionObject, child);
        if (!collider || !Accepts(*collider, LayerMask, IncludeTriggers)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        Hit = collider;
        Normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }
};

// Where a ray from `from` to `to` enters a box standing on its own, by a slab test: Bullet's
// general convex cast converges slowly on a ground box kilometres wide. False on a miss and for
// a ray starting inside the box, which is left to Bullet's own test.
bool EntersBox(const btCollisionObject& object, const btBoxShape& box, const btVector3& from,
               const btVector3& to, btScalar& fraction, btVector3& normal) {
    const btTransform& pose = object.getWorldTransform();
    const btVector3 start = pose.invXform(from);
    const btVector3 path = pose.getBasis().transpose() * (to - from);
    const btVector3 half = box.getHalfExtentsWithMargin();
    btScalar enter = -BT_LARGE_FLOAT;
    btScalar exit = BT_LARGE_FLOAT;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (path[axis] == 0) {
            if (start[axis] < -half[axis] || start[axis] > half[axis]) return false;
            continue;
        }
        btScalar near = (-half[axis] - start[axis]) / path[axis];
        btScalar far = (half[axis] - start[axis]) / path[axis];
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        exit = std::min(exit, far);
    }
    if (enterAxis < 0 || enter < 0 || enter > exit || enter > 1) return false;
    btVector3 local(0, 0, 0);
    local[enterAxis] = path[enterAxis] > 0 ? -1 : 1;
    fraction = enter;
    normal = pose.getBasis() * local;
    return true;
}

// Walks the broadphase along a ray, as Bullet's ray test does, meeting lone boxes by EntersBox.
struct RayWalker final : btBroadphaseRayCallback {
    btCollisionWorld::RayResultCallback& Result;
    btVector3 From;
    btVector3 To;
    btTransform FromPose;
    btTransform ToPose;

    RayWalker(btCollisionWorld::RayResultCallback& result, const btVector3& from, const btVector3& to)
        : Result(result),
          From(from),
          To(to),
          FromPose(btMatrix3x3::getIdentity(), from),
          ToPose(btMatrix3x3::getIdentity(), to) {
        const btVector3 direction = (to - from).normalized();
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (Result.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!Result.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        btScalar fraction = 1;
        btVector3 normal;
        if (object->getUserIndex() == internal::COLLIDER_OBJECT &&
            shape->getShapeType() == BOX_SHAPE_PROXYTYPE &&
            EntersBox(*object, *static_cast<const btBoxShape*>(shape), From, To, fraction, normal)) {
            if (fraction < Result.m_closestHitFraction) {
                btCollisionWorld::LocalRayResult result(object, nullptr, normal, fraction);
                Result.addSingleResult(result, true);
            }
            return true;
        }
        btCollisionWorld::rayTestSingle(FromPose, ToPose, object, shape, object->getWorldTransform(), Result);
        return true;
    }
};

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* Probe = nullptr;
    std::span<Collider*> Results;
    int Count = 0;
    int LayerMask = 0;
    bool IncludeTriggers = true;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Count < static_cast<int>(Results.size()) && ObjectMayPass(proxy, LayerMask, IncludeTriggers);
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* wrapper0, int, int index0,
                             const btCollisionObjectWrapper* wrapper1, int, int index1) override {
        if (Count >= static_cast<int>(Results.size())) return 0;
        const bool probeFirst = wrapper0->getCollisionObject() == Probe;
        const btCollisionObject* object =
            probeFirst ? wrapper1->getCollisionObject() : wrapper0->getCollisionObject();
        Collider* collider = internal::ColliderOf(object, probeFirst ? index1 : index0);
        if (!collider || !Accepts(*collider, LayerMask, IncludeTriggers)) return 0;
        const auto written = Results.first(static_cast<std::size_t>(Count));
        if (std::find(written.begin(), written.end(), collider) != written.end()) return 0;
        Results[static_cast<std::size_t>(Count++)] = collider;
        return 0;
    }
};

}  // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask, bool includeTriggers) {
    const Vector3 unit = direction.Normalized();
    if (unit == Vector3::Zero || !(maxDistance > 0)) return false;
    const float distance = std::min(maxDistance, 1.0e6f);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * distance);
    RayCallback callback;
    callback.LayerMask = layerMask;
    callback.IncludeTriggers = includeTriggers;
    callback.m_flags |= static_cast<unsigned int>(btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest);
    RayWalker walker(callback, from, to);
    _impl->Broadphase.rayTest(from, to, walker);
    if (!callback.Hit) return false;
    hit.Distance = callback.m_closestHitFraction * distance;
    hit.Point = origin + unit * hit.Distance;
    hit.Normal = FromBullet(callback.Normal.normalized());
    hit.Collider = callback.Hit;
    hit.Body = callback.Hit->AttachedRigidbody();
    return true;
}

int PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::span<Collider*> results, int layerMask,
                                bool includeTriggers) {
    if (results.empty() || !(radius >= 0)) return 0;
    _impl->QuerySphere.setUnscaledRadius(std::max(radius, internal::MIN_EXTENT));
    btTransform pose = btTransform::getIdentity();
    pose.setOrigin(ToBullet(center));
    _impl->QueryObject.setWorldTransform(pose);
    OverlapCallback callback;
    callback.Probe = &_impl->QueryObject;
    callback.Results = results;
    callback.LayerMask = layerMask;
    callback.IncludeTriggers = includeTriggers;
    _impl->World.contactTest(&_impl->QueryObject, callback);
    return callback.Count;
}

}  // namespace engine
