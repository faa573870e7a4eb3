/*
 * Keeps a body's settings and passes changes on to its Bullet counterpart while it is in the
 * physics world. OnEnable finds the world and adds the body, and OnDisable takes it out. In
 * between, a non-null _state marks the body as present: setters then report through BodyChanged or
 * write to Bullet directly, and getters read Bullet's values. Outside the world the setters only
 * store, the getters fall back on the stored values or the transform, and forces are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletWorld.h"

namespace engine {

using internal::FromBullet;
using internal::ToBullet;

Rigidbody::~Rigidbody() {
    // OnDisable normally took the body out already.
    if (_state && _world) _world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    _world = &GetGameObject().GetEngine().System<PhysicsWorld>();
    _world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated test so that NaN, which fails every comparison, is rejected along with
    // zero and negative masses.
    if (!(mass > 0.0f)) {
        Log::Error("Rigidbody mass must be above 0, not " + std::to_string(mass) + ".", Context());
        return;
    }
    _mass = mass;
    if (_state) _world->BodyChanged(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Repeating the current value must not reach the lines below, which would stop a moving body.
    if (kinematic == _isKinematic) return;
    _isKinematic = kinematic;
    // Both ways the body starts still: a kinematic body has no velocity of its own.
    _velocity = Vector3::Zero;
    _angularVelocity = Vector3::Zero;
    if (_state) _world->BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity == _useGravity) return;
    _useGravity = useGravity;
    if (_state) {
        _world->BodyChanged(*this);
        // A sleeping body is not integrated, so without this it would stay where it is despite the
        // new setting.
        _state->Body->activate(true);
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    if (_state) _world->BodyChanged(*this);
}

void Rigidbody::SetContinuousCollision(bool continuous) {
    if (continuous == _continuousCollision) return;
    _continuousCollision = continuous;
    if (_state) _world->BodyChanged(*this);
}

Vector3 Rigidbody::Velocity() const {
    if (_state) return FromBullet(_state->Body->getLinearVelocity());
    return _isKinematic ? Vector3::Zero : _velocity;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    _velocity = velocity;
    if (_state && !_isKinematic) {
        // Frozen axes stay still whatever is asked.
        _state->Body->setLinearVelocity(ToBullet(velocity) * _state->Body->getLinearFactor());
        _state->Body->activate(true);
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    if (_state) return FromBullet(_state->Body->getAngularVelocity());
    return _isKinematic ? Vector3::Zero : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond) {
    _angularVelocity = radiansPerSecond;
    if (_state && !_isKinematic) {
        _state->Body->setAngularVelocity(ToBullet(radiansPerSecond) * _state->Body->getAngularFactor());
        _state->Body->activate(true);
    }
}

void Rigidbody::MovePosition(Vector3 position) {
    // The step reads the transform: a kinematic body derives its velocity from the move there.
    GetTransform().SetPosition(position);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    GetTransform().SetRotation(rotation);
}

Vector3 Rigidbody::Position() const {
    // Bullet's origin is the centre of mass, so it is converted back. With that centre 1 along x,
    // no rotation and Bullet's origin at x = 5, the result is x = 4.
    if (_state) return FromBullet(_state->TransformPose().getOrigin());
    return GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
    // The centre of mass only shifts the origin, so the rotation needs no conversion.
    if (_state) return FromBullet(_state->Body->getWorldTransform().getRotation());
    return GetTransform().Rotation();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!_state || _isKinematic) return;
    btRigidBody& body = *_state->Body;
    // A push may carry it away from what rests on it.
    if (!body.isActive()) _world->WakeAround(*this);
    body.activate(true);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(ToBullet(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass, so multiplying first cancels it: 5 on a mass of 2 applies a
            // force of 10 and accelerates by 5.
            body.applyCentralForce(ToBullet(force * _mass));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(ToBullet(force));
            break;
        case ForceMode::VelocityChange:
            // Setting the velocity bypasses the linear factor that Bullet applies to forces and
            // impulses, so it is applied here to keep frozen axes still.
            body.setLinearVelocity(body.getLinearVelocity() + ToBullet(force) * body.getLinearFactor());
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!_state || _isKinematic) return;
    const Vector3 here = Position();
    float scale = 1.0f;
    if (radius > 0.0f) {
        const float distance = Vector3::Distance(here, position);
        if (distance >= radius) return;
        // Fades linearly: at distance 4 of radius 10 the scale is 0.6, so a force of 100 becomes
        // 60. The distance is to the given position, not the lowered one used for the direction.
        scale = 1.0f - distance / radius;
    }
    Vector3 direction = (here - (position - Vector3::Up * upwardsModifier)).Normalized();
    // A body exactly at the lowered centre has no direction away from it, so it is pushed up.
    if (direction == Vector3::Zero) direction = Vector3::Up;
    AddForce(direction * (force * scale), mode);
}

// Covers the settings only; velocities and the link to the world are runtime state.
void Rigidbody::Serialize(Fields& fields) {
    fields.Field("Mass", _mass);
    fields.Field("IsKinematic", _isKinematic);
    fields.Field("UseGravity", _useGravity);
    fields.Field("Constraints", _constraints);
    fields.Field("ContinuousCollision", _continuousCollision);
}

}  // namespace engine
