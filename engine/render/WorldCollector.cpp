/*
 * Turns the scenes' objects into a flat WorldFrame of matrices, mesh pointers, particle quads and
 * label items. Collect drives it: camera and light first, then one walk over the objects, then the
 * labels, and last a sweep of stale meshes. The frame points into meshes owned by the collector,
 * so the collector must outlive its use, and a later Collect may rebuild or erase authored meshes
 * an older frame still points to. The frame counter links AuthoredMesh, which stamps entries, with
 * the sweep that drops unstamped ones.
 */
#include "engine/render/WorldCollector.h"

#include <cmath>

#include "engine/animation/ParticleSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/ImageEffect.h"
#include "engine/camera/Light.h"
#include "engine/camera/WorldTextLabel.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshShape.h"

namespace engine::render {
namespace {

Matrix4x4 ObjectMatrix(const Transform& transform) {
    return Matrix4x4::TRS(transform.Position(), transform.Rotation(), transform.LossyScale());
}

// Placement inside the object's own space; multiplied on the right of the object matrix, it
// stretches a unit mesh to size and moves it to its centre before the object's transform applies.
Matrix4x4 Place(Vector3 center, Vector3 size) {
    return Matrix4x4::TRS(center, Quaternion::Identity, size);
}

// Rounds to thousandths so that float sizes can serve as exact map keys: 0.5 and 0.5001 both give
// 500.
int Quantize(float value) {
    return static_cast<int>(std::lround(value * 1000.0f));
}

// A small, well-mixed number from an integer, for particle directions that stay put from
// frame to frame.
float Hash01(std::uint32_t n) {
    n ^= n >> 16;
    n *= 0x7feb352dU;
    n ^= n >> 15;
    n *= 0x846ca68bU;
    n ^= n >> 16;
    // The low 24 bits over 2 to the 24th fit a float exactly, so the result is at least 0 and
    // stays below 1.
    return static_cast<float>(n & 0xffffffU) / static_cast<float>(0x1000000);
}

ui::TextAlignment LabelAlignment(WorldTextLabel::TextAlignment alignment) {
    switch (alignment) {
        case WorldTextLabel::TextAlignment::Left:
            return ui::TextAlignment::Left;
        case WorldTextLabel::TextAlignment::Right:
            return ui::TextAlignment::Right;
        default:
            return ui::TextAlignment::Center;
    }
}

}  // namespace

WorldCollector::WorldCollector()
    : _box(Mesh::Box(Vector3::Zero, Vector3::One)),
      _sphere(Mesh::Sphere(Vector3::Zero, 0.5f)),
      _cylinder(Mesh::Cylinder(Vector3::Zero, 0.5f, 1.0f)) {}

Color WorldCollector::LayerColor(int layer) {
    // Muted, distinct shades: level geometry should not shout.
    static constexpr Color PALETTE[] = {
        {0.62f, 0.62f, 0.60f, 1.0f}, {0.45f, 0.55f, 0.35f, 1.0f}, {0.55f, 0.45f, 0.35f, 1.0f},
        {0.40f, 0.48f, 0.58f, 1.0f}, {0.60f, 0.55f, 0.40f, 1.0f}, {0.50f, 0.40f, 0.50f, 1.0f},
        {0.35f, 0.50f, 0.50f, 1.0f}, {0.58f, 0.42f, 0.40f, 1.0f},
    };
    constexpr int COUNT = sizeof(PALETTE) / sizeof(PALETTE[0]);
    // The second modulo brings negative layers into range, as % keeps the sign in C++: -1 gives
    // -1, then 7, and layer 10 gives 2.
    return PALETTE[((layer % COUNT) + COUNT) % COUNT];
}

// Capsules are built per proportion, since stretching a unit capsule would distort its round ends.
// Sizes that quantize alike share the mesh built for the first of them. Map nodes do not move on
// insertion, so pointers already handed to the frame survive later additions.
const Mesh& WorldCollector::CapsuleMesh(float radius, float height, int axis) {
    const auto key = std::make_tuple(Quantize(radius), Quantize(height), axis);
    auto found = _capsules.find(key);
    if (found == _capsules.end())
        found = _capsules.emplace(key, Mesh::Capsule(Vector3::Zero, radius, height, axis)).first;
    return found->second;
}

// Caches by component address but compares the geometry by value, so edited vertices, triangles or
// convexity rebuild the mesh in place. The comparison is linear in the mesh size and runs on each
// call; a NaN coordinate never equals itself and forces a rebuild every time.
const Mesh& WorldCollector::AuthoredMesh(const Component& owner, const std::vector<Vector3>& vertices,
                                         const std::vector<int>& triangles, bool convex) {
    Authored& entry = _authored[&owner];
    // A fresh entry has SeenFrame 0, and Collect raises the counter before any lookup, so 0 marks
    // a mesh that was not built yet. Without this test, empty input would match the empty entry.
    const bool same = entry.SeenFrame != 0 && entry.Convex == convex && entry.Triangles == triangles &&
                      entry.Vertices.size() == vertices.size() &&
                      std::equal(vertices.begin(), vertices.end(), entry.Vertices.begin(),
                                 [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; });
    if (!same) {
        entry.Vertices = vertices;
        entry.Triangles = triangles;
        entry.Convex = convex;
        // Without triangles there is no surface to follow, so the points are wrapped in their hull
        // even when convex is false.
        entry.Built =
            convex || triangles.empty() ? Mesh::ConvexHull(vertices) : Mesh::Triangles(vertices, triangles);
    }
    // Stamped on cache hits as well, otherwise the sweep at the end of Collect would erase a mesh
    // that the frame points to.
    entry.SeenFrame = _frame;
    return entry.Built;
}

// Keeps no state: particle i is born at i times the interval, and its place, size and colour
// follow from its age alone. The same playback time therefore gives the same picture, apart from
// the object's movement, which carries living particles along.
void WorldCollector::AddParticles(const ParticleSystem& system, std::vector<ParticleQuad>& into) {
    if (!system.IsPlaying()) return;
    constexpr int ALIVE = 24;  // particles alive at once while emitting
    constexpr float SPEED = 2.0f, START_SIZE = 0.4f, END_SIZE = 1.2f;
    // The lower bound keeps the interval above zero for the divisions below.
    const float lifetime = std::max(system.StartLifetime, 0.05f);
    const float interval = lifetime / ALIVE;
    const float now = system.PlaybackTime();
    // Once emission has ended, no particle is born after Duration, but those born before it live
    // out their time.
    const float emissionEnd = system.IsEmitting() ? now : std::min(now, system.Duration);
    const Vector3 origin = system.GetTransform().Position();
    // Skips the particles that have already died. With a lifetime of 24 the interval is 1, so at
    // time 30 the first index is 6; that one is exactly 24 old and is skipped below, which leaves
    // 7 to 30, 24 particles.
    const int first = std::max(0, static_cast<int>(std::ceil((now - lifetime) / interval)));
    for (int i = first; static_cast<float>(i) * interval <= emissionEnd; ++i) {
        const float age = now - static_cast<float>(i) * interval;
        if (age < 0.0f || age >= lifetime) continue;
        const float life = age / lifetime;
        // Even and odd hash inputs give each particle two separate numbers, one for its heading
        // and one for its steepness. A rise near 1 shrinks the sideways part and points almost
        // straight up.
        const float yaw = Hash01(static_cast<std::uint32_t>(i) * 2U) * 2.0f * Mathf::PI;
        const float rise = Hash01(static_cast<std::uint32_t>(i) * 2U + 1U);
        const Vector3 direction =
            Vector3(std::cos(yaw) * (1.0f - rise), 0.5f + rise, std::sin(yaw) * (1.0f - rise)).Normalized();
        // Halfway through its life a particle is 0.8 units wide, with green at 0.4 and alpha at
        // 0.45.
        into.push_back(ParticleQuad{origin + direction * (SPEED * age),
                                    START_SIZE + (END_SIZE - START_SIZE) * life,
                                    Color(1.0f, 0.6f - 0.4f * life, 0.2f, 0.9f * (1.0f - life))});
    }
}

void WorldCollector::Collect(Engine& engine, WorldFrame& frame) {
    // Must come before any AuthoredMesh call, because the stamps and the final sweep both compare
    // with this number.
    ++_frame;
    frame.Clear();
    const SceneManager& scenes = engine.Scenes();

    if (Camera* camera = Camera::Main()) {
        frame.HasCamera = true;
        frame.View = camera->WorldToCameraMatrix();
        frame.Projection = camera->ProjectionMatrix();
        frame.Viewport = camera->PixelRect();
        frame.CameraRight = camera->GetTransform().Right();
        frame.CameraUp = camera->GetTransform().Up();
        // The first enabled effect in component order wins; further ones are ignored.
        for (const auto& component : camera->GetGameObject().Components())
            if (auto* effect = dynamic_cast<const ImageEffect*>(component.get());
                effect && effect->IsActiveAndEnabled()) {
                frame.Effect = effect;
                break;
            }
        for (const Camera* other : scenes.FindObjectsByType<Camera>()) {
            if (other == camera || !other->IsActiveAndEnabled()) continue;
            frame.Insets.push_back(
                {other->WorldToCameraMatrix(), other->ProjectionMatrix(), other->PixelRect()});
        }
    }
    // Without a light the frame keeps the default direction and colour that Clear restored.
    if (const Light* light = scenes.FindFirstObjectByType<Light>()) {
        frame.LightDirection = light->GetTransform().Forward();
        frame.LightColor =
            Color(light->LightColor.r * light->Intensity, light->LightColor.g * light->Intensity,
                  light->LightColor.b * light->Intensity, 1.0f);
    }

    for (Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()})
        for (const auto& object : scene->Objects()) {
            if (!object->ActiveInHierarchy() || object->IsDestroying()) continue;
            const Transform& transform = object->GetTransform();
            bool shaped = false;
            for (const MeshShape* shape : object->GetComponents<MeshShape>()) {
                if (!shape->IsActiveAndEnabled()) continue;
                // Set only by an enabled shape, so an object whose shapes are all switched off
                // falls back to its colliders.
                shaped = true;
                const Matrix4x4 model = ObjectMatrix(transform);
                const Vector3 size = shape->Size;
                switch (shape->Shape) {
                    case ShapeKind::Box:
                        frame.Meshes.push_back({&_box, model * Place(shape->Center, size), shape->Color});
                        break;
                    case ShapeKind::Sphere:
                        // The unit sphere has radius 0.5, so size.x is the diameter, and the other
                        // two sizes are not used.
                        frame.Meshes.push_back(
                            {&_sphere, model * Place(shape->Center, Vector3::One * size.x), shape->Color});
                        break;
                    case ShapeKind::Cylinder:
                        frame.Meshes.push_back({&_cylinder,
                                                model * Place(shape->Center, Vector3(size.x, size.y, size.x)),
                                                shape->Color});
                        break;
                    // The size goes into the mesh itself, so the placement only moves it: a size
                    // of 1 by 2 asks for radius 0.5 and height 2.
                    case ShapeKind::Capsule:
                        frame.Meshes.push_back({&CapsuleMesh(size.x * 0.5f, size.y, 1),
                                                model * Place(shape->Center, Vector3::One), shape->Color});
                        break;
                    case ShapeKind::Mesh:
                        frame.Meshes.push_back(
                            {&AuthoredMesh(*shape, shape->Vertices, shape->Triangles, false), model,
                             shape->Color});
                        break;
                }
            }
            if (!shaped) {
                const Color color = LayerColor(object->Layer());
                for (const auto& component : object->Components()) {
                    const auto* collider = dynamic_cast<const Collider*>(component.get());
                    // Triggers have no solid surface and stay invisible. A collider of a kind not
                    // tested below adds nothing either.
                    if (!collider || !collider->IsActiveAndEnabled() || collider->IsTrigger()) continue;
                    const Matrix4x4 model = ObjectMatrix(transform);
                    if (auto* box = dynamic_cast<const BoxCollider*>(collider))
                        frame.Meshes.push_back({&_box, model * Place(box->Center(), box->Size()), color});
                    else if (auto* sphere = dynamic_cast<const SphereCollider*>(collider))
                        frame.Meshes.push_back(
                            {&_sphere,
                             model * Place(sphere->Center(), Vector3::One * (2.0f * sphere->Radius())),
                             color});
                    else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(collider))
                        frame.Meshes.push_back({&CapsuleMesh(capsule->Radius(), capsule->Height(),
                                                             static_cast<int>(capsule->Direction())),
                                                model * Place(capsule->Center(), Vector3::One), color});
                    else if (auto* mesh = dynamic_cast<const MeshCollider*>(collider))
                        frame.Meshes.push_back(
                            {&AuthoredMesh(*mesh, mesh->Vertices(), mesh->Triangles(), mesh->Convex()), model,
                             color});
                }
            }
            for (const ParticleSystem* particles : object->GetComponents<ParticleSystem>())
                if (particles->IsActiveAndEnabled()) AddParticles(*particles, frame.Particles);
        }

    if (Camera* camera = Camera::Main())
        for (const WorldTextLabel* label : scenes.FindObjectsByType<WorldTextLabel>()) {
            if (!label->IsActiveAndEnabled() || label->Text.empty()) continue;
            const Vector3 point = camera->WorldToScreenPoint(label->GetTransform().Position());
            // Drops labels behind the camera or nearer than the near plane; written as a negation,
            // it also drops a NaN depth.
            if (!(point.z > camera->NearClipPlane)) continue;
            // A line FontSize world units high at that distance, in pixels.
            const float unitsPerScreen =
                2.0f * point.z * std::tan(camera->FieldOfView * Mathf::Deg2Rad * 0.5f);
            // With a 90 degree field of view at depth 10 the view is 20 units high, so a FontSize
            // of 1 in a viewport 1080 pixels high gives 54 pixels.
            const float pixels = label->FontSize / unitsPerScreen * camera->PixelRect().height;
            frame.Labels.push_back({label->Text, Vector2(point.x, point.y), pixels, label->TextColor,
                                    LabelAlignment(label->Alignment)});
        }

    // Authored meshes whose component did not show up this frame are gone or switched off.
    std::erase_if(_authored, [&](const auto& entry) { return entry.second.SeenFrame != _frame; });
}

}  // namespace engine::render
