/*
 * Keeps a game object's pose as three local values and a quaternion, and offers world-space views
 * of it. The point helpers go through LocalToWorldMatrix() or its inverse, while the direction
 * helpers use Rotation() alone, so a direction is turned but takes no offset or scale. Euler
 * angles are converted at the edge and not stored. The tree is held as links in both directions,
 * parent to child and child to parent, and a change to one side has to be matched on the other.
 */
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Position, rotation and scale of a game object, relative to its parent, and the parent-child
// tree itself. Every game object has exactly one, created with it.
class Transform final : public Component {
public:
    Transform* Parent() const { return _parent; }
    // worldPositionStays keeps the world pose; otherwise the local pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    // Hands out the live list, not a copy: adding, removing or reordering children while iterating
    // over it can invalidate the iterators.
    const std::vector<Transform*>& Children() const { return _children; }
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    // The angles are turned into a quaternion at once, so reading them back can give another
    // triple for the same rotation, such as 10 for 370.
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward; }
    Vector3 Right() const { return Rotation() * Vector3::Right; }
    Vector3 Up() const { return Rotation() * Vector3::Up; }

    Matrix4x4 LocalToWorldMatrix() const;
    // The matrix is built and inverted again on each call; code converting many points does better
    // to keep the result.
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 point) const { return LocalToWorldMatrix().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(Vector3 point) const {
        return WorldToLocalMatrix().MultiplyPoint3x4(point);
    }
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const { return Rotation().Inverse() * direction; }

    enum class Space { Self, World };
    void Translate(Vector3 offset, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up);

private:
    friend class TreeCopier;
    friend class Engine;
    friend class GameObject;

    Transform* _parent = nullptr;
    // Non-owning, in sibling order. The scene holds the game objects, and TreeCopier edits this
    // list and _parent directly, so both must be kept in step there too.
    std::vector<Transform*> _children;
    Vector3 _localPosition = Vector3::Zero;
    Quaternion _localRotation = Quaternion::Identity;
    Vector3 _localScale = Vector3::One;
};

}  // namespace engine
