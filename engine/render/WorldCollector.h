#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/WorldFrame.h"

namespace engine {
class Component;
class Engine;
class ParticleSystem;
}  // namespace engine

namespace engine::render {

// Reads the world of the loaded scenes into a WorldFrame: the main camera, the first light,
// one mesh instance per MeshShape (or, on objects without one, per solid collider), the
// particles of playing particle systems and the world labels. Keeps the meshes it built:
// unit shapes once, capsules per proportion, authored meshes until their component goes.
class WorldCollector {
public:
    WorldCollector();

    void Collect(Engine& engine, WorldFrame& frame);

    // The colour of collider-only objects: a stable shade per layer.
    static Color LayerColor(int layer);
    // How a playing particle system looks: its timing drawn as a burst of quads around its
    // object, each particle living StartLifetime and fading out.
    static void AddParticles(const ParticleSystem& system, std::vector<ParticleQuad>& into);

private:
    const Mesh& CapsuleMesh(float radius, float height, int axis);
    const Mesh& AuthoredMesh(const Component& owner, const std::vector<Vector3>& vertices,
                             const std::vector<int>& triangles, bool convex);

    Mesh _box, _sphere, _cylinder;
    std::map<std::tuple<int, int, int>, Mesh> _capsules;
    struct Authored {
        std::vector<Vector3> Vertices;
        std::vector<int> Triangles;
        bool Convex = false;
        Mesh Built;
        std::uint64_t SeenFrame = 0;
    };
    std::map<const Component*, Authored> _authored;
    std::uint64_t _frame = 0;
};

}  // namespace engine::render
